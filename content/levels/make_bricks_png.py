#!/usr/bin/env python3
"""Draws bricks.png, the image of the bricks.tsj tileset: one 32x32 swatch per brick look, in the
order of the tileset's tiles. Run it again after changing the looks; the output is committed."""
import struct
import sys
import zlib

# (look, rgb) in tile id order; the colours match the game's brick looks.
LOOKS = [
    ("grass", (140, 199, 97)),
    ("stone", (168, 168, 179)),
    ("wood", (199, 143, 87)),
    ("metal", (140, 158, 179)),
    ("sand", (237, 214, 148)),
    ("ice", (199, 235, 250)),
    ("brick", (227, 163, 112)),
    ("tile", (247, 214, 158)),
]
TILE = 32


def pixel(look_index, x, y):
    r, g, b = LOOKS[look_index][1]
    edge = min(x, y, TILE - 1 - x, TILE - 1 - y)
    shade = 0.7 if edge < 2 else (0.88 if edge < 4 else 1.0)
    return bytes(int(c * shade) for c in (r, g, b))


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main(path):
    width = TILE * len(LOOKS)
    rows = b""
    for y in range(TILE):
        rows += b"\0" + b"".join(pixel(x // TILE, x % TILE, y) for x in range(width))
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, TILE, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "bricks.png")
