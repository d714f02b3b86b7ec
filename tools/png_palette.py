#!/usr/bin/env python3
"""Rewrites 8-bit RGBA PNGs as palette PNGs when they hold 256 colours or
fewer, without changing a pixel: a line drawing's few greys decode in a
quarter of the work. Usage: png_palette.py FILE.png..."""
import struct
import sys
import zlib


def chunks(data):
    pos = 8
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def unfilter(raw, width, height, bpp):
    stride = width * bpp
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        rows.append(bytes(line))
        prev = line
    return rows


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def convert(path):
    data = open(path, "rb").read()
    header, idat = None, b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour = struct.unpack(">IIBB", header[:10])
    if depth != 8 or colour != 6:
        return
    rows = unfilter(zlib.decompress(idat), width, height, 4)
    palette = {}
    indexed = bytearray()
    for row in rows:
        indexed.append(0)  # no filter: the indices of a line drawing compress well as they are
        for x in range(width):
            pixel = row[4 * x:4 * x + 4]
            if pixel[3] == 0:
                pixel = b"\0\0\0\0"  # every transparent pixel is the same
            if pixel not in palette:
                if len(palette) == 256:
                    return
                palette[pixel] = len(palette)
            indexed.append(palette[pixel])
    colours = sorted(palette, key=palette.get)
    out = data[:8] + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0))
    out += chunk(b"PLTE", b"".join(c[:3] for c in colours))
    out += chunk(b"tRNS", bytes(c[3] for c in colours))
    out += chunk(b"IDAT", zlib.compress(bytes(indexed), 9))
    out += chunk(b"IEND", b"")
    open(path, "wb").write(out)


if __name__ == "__main__":
    for name in sys.argv[1:]:
        convert(name)
