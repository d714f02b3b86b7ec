#!/usr/bin/env python3
"""From navigation to the first result possible: the page served from
localhost to Debian's headless Chromium, the browser's cache off, until the
module is ready and Calculate is enabled (window.ostrevoReadyAt, on the
navigation's clock), then one calculation timed from the click to the result.

Usage: load_time.py SITE_DIR [RUNS]   prints the median, the fastest and the slowest.
"""

import functools
import http.server
import statistics
import sys
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


def main():
    site, runs = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 15
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Handler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    ready, first_result = [], []
    with tempfile.TemporaryDirectory() as profile:
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for arg in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                    "--disable-background-networking", "--disable-component-update",
                    "--disable-sync", f"--user-data-dir={profile}"):
            options.add_argument(arg)
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        try:
            driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
            for run in range(runs + 1):  # the first load warms the browser up and is not counted
                driver.get(url)
                WebDriverWait(driver, 10).until(
                    lambda d: d.execute_script("return document.body.dataset.ready === 'true'"))
                at = driver.execute_script("return window.ostrevoReadyAt")
                took = driver.execute_script("""
                    document.getElementById('RdGrpCalcType2').click();
                    document.getElementById('EditOutputVoltage').value = '5';
                    document.getElementById('EditR1Res').value = '240';
                    const start = performance.now();
                    document.getElementById('BtnCalc').click();
                    const lines = document.getElementById('MemoResult').value.split('\\n');
                    return lines[3].startsWith('R2 = 720') ? performance.now() - start : -1;""")
                if took < 0:
                    raise RuntimeError("the page did not calculate R2 = 720")
                if run > 0:
                    ready.append(at)
                    first_result.append(took)
        finally:
            driver.quit()
            server.shutdown()
    print(f"navigation to ready (Calculate enabled), {runs} loads, cache off: "
          f"median {statistics.median(ready):.0f} ms, fastest {min(ready):.0f} ms, "
          f"slowest {max(ready):.0f} ms")
    print(f"one calculation (click to result): median {statistics.median(first_result):.2f} ms")


if __name__ == "__main__":
    main()
