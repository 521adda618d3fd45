#!/usr/bin/python3
# Writes colorcursor.bmp: the strip of the colour cursor's tests, five cells
# of 12 x 12 pixels, 24 bits. Cells 0 to 2 are working areas (grey); cell 3,
# the mask, is white around a downward triangle and black inside it; cell 4,
# the picture, is black around it and red inside, with a dark red edge.
import struct

W, H, CELLS = 12, 12, 5


def inside(x, y):
    # y counts from the top; the tip is at the bottom middle.
    half = (H - 1 - y) / 2.0
    return abs(x + 0.5 - W / 2.0) <= half + 0.5


def edge(x, y):
    return inside(x, y) and not all(inside(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
                                    if 0 <= x + dx < W and 0 <= y + dy < H)


def pixel(cell, x, y):
    if cell < 3:
        return (128, 128, 128)
    if cell == 3:
        return (0, 0, 0) if inside(x, y) else (255, 255, 255)
    if not inside(x, y):
        return (0, 0, 0)
    return (128, 0, 0) if edge(x, y) else (255, 0, 0)


rows = []
for y in reversed(range(H)):  # bottom-up
    row = b''
    for cell in range(CELLS):
        for x in range(W):
            r, g, b = pixel(cell, x, y)
            row += bytes((b, g, r))
    row += b'\0' * ((4 - len(row) % 4) % 4)
    rows.append(row)
bits = b''.join(rows)
header = struct.pack('<IiiHHIIiiII', 40, W * CELLS, H, 1, 24, 0, len(bits), 2835, 2835, 0, 0)
with open('colorcursor.bmp', 'wb') as f:
    f.write(b'BM' + struct.pack('<IHHI', 14 + len(header) + len(bits), 0, 0, 14 + len(header)) + header + bits)
