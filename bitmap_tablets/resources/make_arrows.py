#!/usr/bin/python3
"""Writes the caption's scroll-button strips tabulon_arrows*.bmp: 40 x 9
pixels, four 10 x 9 glyphs (arrow left, right, down, up), as normal, grayed
and pressed buttons. Run it beside the resource script after a change."""
import struct

W, H = 40, 9
FACE, LIGHT, SHADOW, DARK, BLACK = (192, 192, 192), (255, 255, 255), (128, 128, 128), (64, 64, 64), (0, 0, 0)


def arrow_points(direction):
    points = []
    for i in range(4):
        for j in range(-3 + i, 4 - i):
            if direction == "right":
                points.append((3 + i, 4 + j))
            elif direction == "left":
                points.append((6 - i, 4 + j))
            elif direction == "down":
                points.append((5 + j, 2 + i))
            else:
                points.append((5 + j, 6 - i))
    return points


def glyph(direction, look):
    cell = [[FACE] * 10 for _ in range(H)]
    # The button's edges: raised, or sunken when pressed.
    top, bottom = (DARK, LIGHT) if look == "pressed" else (LIGHT, DARK)
    for x in range(10):
        cell[0][x] = top
        cell[H - 1][x] = bottom
    for y in range(H):
        cell[y][0] = top
        cell[y][9] = bottom
    shift = 1 if look == "pressed" else 0
    for x, y in arrow_points(direction):
        x, y = x + shift, y + shift
        if 0 < x < 9 and 0 < y < H - 1:
            if look == "grayed":
                cell[y][x] = SHADOW
                if x + 1 < 9 and y + 1 < H - 1 and cell[y + 1][x + 1] == FACE:
                    cell[y + 1][x + 1] = LIGHT
            else:
                cell[y][x] = BLACK
    return cell


def write(path, look):
    rows = [[None] * W for _ in range(H)]
    for n, direction in enumerate(["left", "right", "down", "up"]):
        cell = glyph(direction, look)
        for y in range(H):
            for x in range(10):
                rows[y][n * 10 + x] = cell[y][x]
    stride = (W * 3 + 3) // 4 * 4
    data = b""
    for y in reversed(range(H)):
        line = b"".join(bytes((b, g, r)) for (r, g, b) in rows[y])
        data += line + b"\0" * (stride - len(line))
    header = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + len(header) + len(data), 0, 0, 14 + len(header)))
        f.write(header + data)


for name, look in [("tabulon_arrows.bmp", "normal"), ("tabulon_arrows_grayed.bmp", "grayed"),
                   ("tabulon_arrows_pressed.bmp", "pressed")]:
    write(name, look)
