#!/usr/bin/python3
"""Writes the rulers' indicator strips as 16-colour BMP files:
    /usr/bin/python3 make_rulers.py   (in this folder)
ruler_horz.bmp (17107) and ruler_vert.bmp (17108): 60 x 12, five cells of
12 x 12 for the coloured cursor: cells 0 to 2 are its working areas
(black), cell 3 the mask (black where the marker is, white elsewhere),
cell 4 the marker (red with a dark red rim, black elsewhere). The
horizontal marker points down at column 5 of its cell, the vertical one
right at row 4, which is where each ruler puts the mouse position. The
pictures are ours: drawn by the code below."""
import struct

# The 16-colour palette: only the first four entries are used.
PALETTE = [(0, 0, 0), (255, 255, 255), (255, 0, 0), (128, 0, 0)] + [(0, 0, 0)] * 12
BLACK, WHITE, RED, RIM = 0, 1, 2, 3
CELL = 12


def write_bmp4(path, pixels):
    height, width = len(pixels), len(pixels[0])
    data = b''
    for row in reversed(pixels):  # bottom-up
        line = bytes((row[x] << 4) | (row[x + 1] if x + 1 < width else 0) for x in range(0, width, 2))
        data += line + b'\0' * ((4 - len(line) % 4) % 4)
    table = b''.join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 4, 0, len(data), 2835, 2835, 16, 0)
    offset = 14 + len(info) + len(table)
    head = struct.pack('<2sIHHI', b'BM', offset + len(data), 0, 0, offset)
    with open(path, 'wb') as f:
        f.write(head + info + table + data)


def marker_down(x, y):
    """Inside and on the rim of a triangle whose point is (5, 11)."""
    if not 5 <= y <= 11:
        return None
    half = 11 - y
    if abs(x - 5) > half:
        return None
    return RIM if abs(x - 5) == half or y == 5 else RED


def marker_right(x, y):
    """The same triangle turned to point right at (11, 4)."""
    return marker_down(y + 1, x)


def strip(marker):
    rows = [[BLACK] * (5 * CELL) for _ in range(CELL)]
    for y in range(CELL):
        for x in range(CELL):
            colour = marker(x, y)
            rows[y][3 * CELL + x] = BLACK if colour is not None else WHITE
            rows[y][4 * CELL + x] = colour if colour is not None else BLACK
    return rows


write_bmp4('ruler_horz.bmp', strip(marker_down))
write_bmp4('ruler_vert.bmp', strip(marker_right))
