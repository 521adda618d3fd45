#!/usr/bin/env python3
"""Writes the palette buttons' faces, pickers_NNNNN.bmp for the bitmaps
16700 to 16720 of ostrel.rc: for each picker a normal, a pressed and a none
face. The faces use the standard 3-D colours only (face 192,192,192, shadow
128,128,128, highlight white, black), which the buttons recolour to the
system's colours when they paint. The drop-down arrow sits in the rightmost
12 pixels, where a press opens the grid; the witness the picker paints
itself goes on the left part, so the faces leave it plain.

Run from this folder: python3 make_pickers.py
"""
import struct

FACE = (192, 192, 192)
SHADOW = (128, 128, 128)
LIGHT = (255, 255, 255)
BLACK = (0, 0, 0)

# id: (width, height, kind), kind normal / pressed / none
PICKERS = [
    (16700, 38), (16703, 94), (16706, 38), (16709, 38), (16712, 94), (16715, 38), (16718, 38),
]


def faces():
    out = {}
    for first, width in PICKERS:
        if first == 16712:  # the fill style picker's ids run normal, none, pressed
            kinds = {16712: "normal", 16713: "none", 16714: "pressed"}
        else:
            kinds = {first: "normal", first + 1: "pressed", first + 2: "none"}
        for ident, kind in kinds.items():
            out[ident] = draw(width, 22, kind)
    return out


def draw(width, height, kind):
    px = [[FACE] * width for _ in range(height)]

    def line(x0, y0, x1, y1, colour):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            for x in range(min(x0, x1), max(x0, x1) + 1):
                if 0 <= x < width and 0 <= y < height:
                    px[y][x] = colour

    pressed = kind == "pressed"
    top_left, bottom_right = (SHADOW, LIGHT) if pressed else (LIGHT, SHADOW)
    line(0, 0, width - 1, 0, top_left)
    line(0, 0, 0, height - 1, top_left)
    line(0, height - 1, width - 1, height - 1, BLACK)
    line(width - 1, 0, width - 1, height - 1, BLACK)
    line(1, height - 2, width - 2, height - 2, bottom_right)
    line(width - 2, 1, width - 2, height - 2, bottom_right)
    # The arrow's part, set off by an etched line.
    split = width - 13
    line(split, 3, split, height - 4, SHADOW)
    line(split + 1, 3, split + 1, height - 4, LIGHT)
    shift = 1 if pressed else 0
    ax, ay = split + 3 + shift, 9 + shift
    for row in range(4):
        line(ax + row, ay + row, ax + 6 - row, ay + row, BLACK)
    if kind == "none":
        # A grey bar where the witness would be: nothing is chosen.
        line(8, 10, min(split - 6, 24 if width < 60 else 70), 11, SHADOW)
    return px


def bmp(px):
    height, width = len(px), len(px[0])
    stride = (width * 3 + 3) // 4 * 4
    rows = b""
    for row in reversed(px):
        data = b"".join(bytes((b, g, r)) for r, g, b in row)
        rows += data + b"\0" * (stride - len(data))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(header) + len(rows), 0, 0, 54) + header + rows


if __name__ == "__main__":
    for ident, px in sorted(faces().items()):
        with open(f"pickers_{ident}.bmp", "wb") as f:
            f.write(bmp(px))
