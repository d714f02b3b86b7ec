#!/usr/bin/env python3
"""Re-encodes 8-bit RGBA PNGs without changing a pixel: each line gets the
filter whose residuals are smallest (the usual minimum-sum-of-absolute-
differences guess), then zlib at level 9, and the file is rewritten only if
that is smaller. Exporters often write one filter for every line.
Usage: png_refilter.py FILE.png..."""
import struct
import sys
import zlib

from png_palette import chunk, chunks, unfilter


def predictor(kind, a, b, c):
    if kind == 1:
        return a
    if kind == 2:
        return b
    if kind == 3:
        return (a + b) // 2
    if kind == 4:
        p = a + b - c
        pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
        return a if pa <= pb and pa <= pc else (b if pb <= pc else c)
    return 0


def filtered(kind, line, prev, bpp):
    out = bytearray(len(line))
    for i in range(len(line)):
        a = line[i - bpp] if i >= bpp else 0
        c = prev[i - bpp] if i >= bpp else 0
        out[i] = (line[i] - predictor(kind, a, prev[i], c)) & 255
    return bytes(out)


def cost(residuals):
    return sum(x if x < 128 else 256 - x for x in residuals)


def refilter(path):
    data = open(path, "rb").read()
    parts = list(chunks(data))
    header = next(body for kind, body in parts if kind == b"IHDR")
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", header)
    if depth != 8 or colour != 6 or interlace != 0:
        return
    idat = b"".join(body for kind, body in parts if kind == b"IDAT")
    rows = unfilter(zlib.decompress(idat), width, height, 4)
    raw, prev = bytearray(), bytes(width * 4)
    for row in rows:
        kind, residuals = min(((k, filtered(k, row, prev, 4)) for k in range(5)),
                              key=lambda candidate: cost(candidate[1]))
        raw.append(kind)
        raw += residuals
        prev = row
    out, placed = data[:8], False
    for kind, body in parts:
        if kind != b"IDAT":
            out += chunk(kind, body)
        elif not placed:
            out += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            placed = True
    if len(out) < len(data):
        open(path, "wb").write(out)


for name in sys.argv[1:]:
    refilter(name)
