#!/usr/bin/env python3
"""Draws the list's and the object preview's pictures as small pixel maps
and writes them as 16-colour bitmaps and 32 x 32 monochrome cursors:
    python3 make_images.py   (in this folder)
The pictures are ours: each is a few strings of characters below."""
import struct

# The 16-colour palette of the classic system (index: RGB).
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
           (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
           (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
# Characters of the pixel maps: '.' white (the mask colour), others by letter.
INK = {'.': 15, 'k': 0, 'g': 8, 's': 7, 'b': 4, 'y': 11, 'r': 9, 'w': 15}


def write_bmp(path, rows):
    height, width = len(rows), len(rows[0])
    stride = ((width * 4 + 31) // 32) * 4
    pixels = b''
    for row in reversed(rows):  # bottom-up
        line = bytearray(stride)
        for x, ch in enumerate(row):
            v = INK[ch]
            line[x // 2] |= v << (4 if x % 2 == 0 else 0)
        pixels += bytes(line)
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 4, 0, len(pixels), 2835, 2835, 16, 0)
    offset = 14 + len(info) + len(palette)
    head = struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
    with open(path, 'wb') as f:
        f.write(head + info + palette + pixels)


def write_cur(path, rows, hotspot):
    # '#' black, 'o' white, anything else transparent.
    size = 32
    rows = [r.ljust(size) for r in rows] + [' ' * size] * (size - len(rows))
    xor_rows, and_rows = [], []
    for row in reversed(rows):
        xor_bits = and_bits = 0
        for x, ch in enumerate(row):
            bit = 1 << (31 - x)
            if ch == 'o':
                xor_bits |= bit
            elif ch != '#':
                and_bits |= bit
        xor_rows.append(struct.pack('>I', xor_bits))
        and_rows.append(struct.pack('>I', and_bits))
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack('<BBBBBBBB', 0, 0, 0, 0, 255, 255, 255, 0)
    image = info + palette + b''.join(xor_rows) + b''.join(and_rows)
    head = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', size, size, 2, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    with open(path, 'wb') as f:
        f.write(head + entry + image)


KEY = ["................",
       "................",
       "....ggg.........",
       "...g...g........",
       "..g.....g.......",
       "..g.....gggggggg",
       "..g.....g..g.g.g",
       "...g...g...g.g..",
       "....ggg.........",
       "................",
       "................",
       "................",
       "................",
       "................",
       "................",
       "................"]
FIELD = ["................",
         "................",
         "..kkkkkkkkkkkk..",
         "..kbbbbbbbbbbk..",
         "..kbbbyyyybbbk..",
         "..kbbybbbbybbk..",
         "..kbbybbbbybbk..",
         "..kbbyyyyyybbk..",
         "..kbbybbbbybbk..",
         "..kbbybbbbybbk..",
         "..kbbbbbbbbbbk..",
         "..kkkkkkkkkkkk..",
         "................",
         "................",
         "................",
         "................"]


def crossed(rows):
    out = [list(r) for r in rows]
    for i in range(1, 14):
        out[i][i + 1] = 'r'
        out[i][14 - i] = 'r'
    return [''.join(r) for r in out]


MARKER = ["......kkk.......",
          "......kkk.......",
          "......kkk.......",
          "....kkkkkkk.....",
          ".....kkkkk......",
          "......kkk.......",
          ".......k........",
          "kkkkkkkkkkkkkkkk",
          "................",
          "kkkkkkkkkkkkkkkk",
          ".......k........",
          "......kkk.......",
          ".....kkkkk......",
          "....kkkkkkk.....",
          "......kkk.......",
          "......kkk......."]

ARROW = ["#", "##", "#o#", "#oo#", "#ooo#", "#oooo#", "#ooooo#", "#oooooo#", "#ooooooo#",
         "#oooo####", "#oo#oo#", "#o# #oo#", "##  #oo#", "#    #oo#", "     #oo#", "      ##"]


def drag_cursor():
    rows = [' ' * 32 for _ in range(32)]
    for y, r in enumerate(ARROW):
        rows[8 + y] = (' ' * 16 + r).ljust(32)
    box = ["# # # # #", "         ", "#       #", "         ", "# # # # #"]
    for y, r in enumerate(box):
        line = list(rows[25 + y])
        for x, ch in enumerate(r):
            if ch == '#':
                line[18 + x] = '#'
        rows[25 + y] = ''.join(line)
    return rows


HAND = ["         ##",
        "        #oo#",
        "        #oo#",
        "        #oo#",
        "        #oo#",
        "        #oo###",
        "        #oo#oo###",
        "        #oo#oo#oo##",
        "     ## #oo#oo#oo#o#",
        "    #oo##oooooooo#o#",
        "    #ooo#oooooooooo#",
        "     #oo#ooooooooooo#",
        "      #ooooooooooooo#",
        "      #ooooooooooooo#",
        "       #oooooooooooo#",
        "       #ooooooooooo#",
        "        #oooooooooo#",
        "        #oooooooooo#",
        "        ############"]


def no_entry():
    rows = []
    for y in range(31):
        line = ''
        for x in range(31):
            dx, dy = x - 15, y - 15
            d = dx * dx + dy * dy
            ring = 100 <= d <= 169
            bar = abs(dx - dy) <= 2 and d < 100
            line += '#' if ring or bar else ' '
        rows.append(line)
    return rows


def resize_cursor():
    rows = [' ' * 32 for _ in range(32)]
    for y in range(4, 26):
        rows[y] = ' ' * 14 + '#o#' + ' ' * 15
    for y in range(11, 18):
        line = list(rows[y])
        half = 3 - abs(y - 14)
        for x in range(4 - half, 13):
            line[x] = '#' if y in (11, 17) or x == 4 - half else ('o' if abs(y - 14) < 1 or x < 6 else ' ')
        for x in range(18, 27 + half):
            line[x] = '#' if y in (11, 17) or x == 26 + half else ('o' if abs(y - 14) < 1 or x > 24 else ' ')
        rows[y] = ''.join(line)
    return rows


if __name__ == '__main__':
    write_bmp('fields.bmp', [a + b + c for a, b, c in zip(KEY, FIELD, crossed(FIELD))])
    write_bmp('dropmark.bmp', MARKER)
    write_cur('drag.cur', drag_cursor(), (16, 8))
    write_cur('title.cur', HAND, (10, 4))
    write_cur('nodrop.cur', no_entry(), (15, 15))
    write_cur('resize.cur', resize_cursor(), (15, 14))
