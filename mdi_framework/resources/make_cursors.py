#!/usr/bin/python3
"""Writes the framework's three cursors as 32 x 32, 16-colour cursor files:
    /usr/bin/python3 make_cursors.py   (in this folder)
invalid.cur: an arrow with a red bar across its tip, the pointer shown over
an invalid point, hot spot (2, 0). none.cur: nothing at all (every pixel
transparent), hot spot (16, 16), for tools that draw their own pointer.
layer.cur: the arrow over a small black-edged tab, the pointer shown over a
tab of the layer window, hot spot (2, 0).
The pictures are ours: the rows below."""
import struct

# The 16-colour palette of the classic system (index: RGB).
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
           (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
           (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
INK = {'k': 0, 'w': 15, 'r': 9, 'd': 1}  # anything else is transparent

INVALID = [
    "  k",
    "  kk",
    "  kwk",
    "  kwwk",
    "  kwwwk",
    "  kwwwwk",
    "  kwwwwwk",
    "  kwwwwwwk",
    "  kwwwwwwwk",
    "  kwwwwwwwwk",
    "  kwwwwwkkkkk",
    "  kwwkwwk",
    "  kwk kwwk",
    "  kk  kwwk",
    "  k    kwwk",
    "       kwwk",
    "        kk",
    "",
    "             dddddd",
    "           ddrrrrrrdd",
    "          drrrrrrrrrrd",
    "         drrrdd   rrrrd",
    "         drrd    rrrrrd",
    "        drrd    rrrr drd",
    "        drrd   rrrr  drd",
    "        drr   rrrr   drd",
    "        drd  rrrr   drrd",
    "        drd rrrr    drrd",
    "         drrrrr   ddrrd",
    "          drrrrrrrrrrd",
    "           ddrrrrrrdd",
    "             dddddd",
]


def write_cur(path, rows, hotspot):
    size = 32
    rows = [r.ljust(size) for r in rows] + [' ' * size] * (size - len(rows))
    pixels, mask = b'', b''
    for row in reversed(rows):  # bottom-up
        line = bytearray(size // 2)
        bits = 0
        for x, ch in enumerate(row):
            if ch in INK:
                line[x // 2] |= INK[ch] << (4 if x % 2 == 0 else 0)
            else:
                bits |= 1 << (31 - x)
        pixels += bytes(line)
        mask += struct.pack('>I', bits)
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 4, 0, len(pixels) + len(mask), 0, 0, 16, 0)
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    image = info + palette + pixels + mask
    head = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', size, size, 16, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    with open(path, 'wb') as f:
        f.write(head + entry + image)


write_cur('invalid.cur', INVALID, (2, 0))
write_cur('none.cur', [], (16, 16))
LAYER = INVALID[:17] + [
    "",
    "          kkkkkkkkkkkk",
    "          kwwwwwwwwwwk",
    "           kwwwwwwwwk",
    "            kkkkkkkk",
]
write_cur('layer.cur', LAYER, (2, 0))
