#!/usr/bin/python3
"""Writes the check-mark list's two 13 x 13, 24-bit bitmaps:
    /usr/bin/python3 make_checks.py   (in this folder)
ticked.bmp (16001): a sunken white box with a black tick; unticked.bmp
(16002): the same box empty. The pictures are ours: the rows below
(g grey shadow, d dark grey, w white, k black)."""
import struct

COLOURS = {'g': (128, 128, 128), 'd': (64, 64, 64), 'w': (255, 255, 255), 'k': (0, 0, 0),
           'l': (192, 192, 192)}

BOX = [
    "gggggggggggg" + "w",
    "gddddddddddl" + "w",
    "gdwwwwwwwwwl" + "w",
    "gdwwwwwwwwwl" + "w",
    "gdwwwwwwwwwl" + "w",
    "gdwwwwwwwwwl" + "w",
    "gdwwwwwwwwwl" + "w",
    "gdwwwwwwwwwl" + "w",
    "gdwwwwwwwwwl" + "w",
    "gdwwwwwwwwwl" + "w",
    "gdwwwwwwwwwl" + "w",
    "gllllllllllll"[:12] + "w",
    "wwwwwwwwwwwww",
]

TICK = [(8, 3), (9, 3), (7, 4), (8, 4), (9, 4), (6, 5), (7, 5), (8, 5), (3, 5), (3, 6), (4, 6), (5, 6),
        (6, 6), (7, 6), (4, 7), (5, 7), (6, 7), (3, 7), (4, 8), (5, 8), (5, 9)]


def write_bmp(path, rows):
    width, height = len(rows[0]), len(rows)
    data = b''
    for row in reversed(rows):  # bottom-up
        line = b''.join(bytes(reversed(COLOURS[ch])) for ch in row)
        data += line + b'\0' * ((4 - len(line) % 4) % 4)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    head = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(data), 0, 0, 14 + len(info))
    with open(path, 'wb') as f:
        f.write(head + info + data)


ticked = [list(r) for r in BOX]
for x, y in TICK:
    ticked[y][x] = 'k'
write_bmp('ticked.bmp', [''.join(r) for r in ticked])
write_bmp('unticked.bmp', BOX)
