#!/usr/bin/env python3
"""The site served from a folder on the loopback address as a static host
serves it: the types browsers want (application/wasm, the manifest's), and
gzip for a browser that accepts it, as every common host compresses.

As a program: site_server.py FOLDER  prints "http://127.0.0.1:PORT/" and
serves until it is ended.
"""

import functools
import gzip
import http.server
import io
import sys
import threading


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}

    def send_head(self):
        # The file as SimpleHTTPRequestHandler would send it, but compressed
        # and with its length recomputed when the browser takes gzip.
        if "gzip" not in self.headers.get("Accept-Encoding", ""):
            return super().send_head()
        buffer = io.BytesIO()
        self.wfile, real = buffer, self.wfile
        try:
            source = super().send_head()
        finally:
            self.wfile = real
        if source is None or not hasattr(source, "read"):
            self.wfile.write(buffer.getvalue())
            return source
        body = gzip.compress(source.read(), 9)
        source.close()
        head = buffer.getvalue().decode("latin-1").split("\r\n")
        lines = [line for line in head if line and not line.lower().startswith("content-length:")]
        lines += [f"Content-Length: {len(body)}", "Content-Encoding: gzip", "Vary: Accept-Encoding"]
        self.wfile.write(("\r\n".join(lines) + "\r\n\r\n").encode("latin-1"))
        return io.BytesIO(body)

    def log_message(self, *args):
        pass


def serve(folder, port=0):
    """Serves folder in a thread of its own, on a free port unless one is
    named; returns the server."""
    handler = functools.partial(SiteHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


if __name__ == "__main__":
    site = serve(sys.argv[1])
    print(f"http://127.0.0.1:{site.server_address[1]}/", flush=True)
    threading.Event().wait()
