#!/usr/bin/python3
"""Writes the drawing tools' four cursors as 32 x 32, 16-colour cursor files:
    /usr/bin/python3 make_cursors.py   (in this folder)
19000.cur (zoom): a magnifying glass, hot spot (8, 9), the centre of its lens.
19001.cur (move): the arrow over a four-headed cross, hot spot (2, 0), the arrow's tip.
19002.cur (copy): the arrow over a small plus in a box, hot spot (2, 0).
19006.cur (paste): the arrow over a dotted rectangle, hot spot (2, 0).
The pictures are ours: the rows below."""
import struct

# The 16-colour palette of the classic system (index: RGB).
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
           (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
           (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
INK = {'k': 0, 'w': 15, 'b': 12}  # anything else is transparent

ARROW = [
    "  k",
    "  kk",
    "  kwk",
    "  kwwk",
    "  kwwwk",
    "  kwwwwk",
    "  kwwwwwk",
    "  kwwwwwwk",
    "  kwwwwwwwk",
    "  kwwwwwkkkk",
    "  kwwkwwk",
    "  kwk kwwk",
    "  kk  kwwk",
    "        kwwk",
    "        kk",
]

ZOOM = [
    "      kkkkk",
    "    kk wwwkk",
    "   k wwwwwww k",
    "  k wwwwwwwww k",
    "  kwwwwwwwwwwwk",
    " kwwwwwwwwwwwwwk",
    " kwwwwwwwwwwwwwk",
    " kwwwwwwwwwwwwwk",
    " kwwwwwwwwwwwwwk",
    " kwwwwwwwwwwwwwk",
    "  kwwwwwwwwwwwk",
    "  k wwwwwwwww k",
    "   k wwwwwww kk",
    "    kk wwwkk kkk",
    "      kkkkk   kkk",
    "               kkk",
    "                kkk",
    "                 kkk",
    "                  kk",
]

MOVE = ARROW + [
    "",
    "               k",
    "              kkk",
    "             k k k",
    "               k",
    "            k  k  k",
    "           kkkkkkkkk",
    "            k  k  k",
    "               k",
    "             k k k",
    "              kkk",
    "               k",
]

COPY = ARROW + [
    "",
    "           kkkkkkkkk",
    "           kwwwwwwwk",
    "           kwwwkwwwk",
    "           kwwwkwwwk",
    "           kwkkkkkwk",
    "           kwwwkwwwk",
    "           kwwwkwwwk",
    "           kwwwwwwwk",
    "           kkkkkkkkk",
]

PASTE = ARROW + [
    "",
    "          b b b b b b b",
    "          b           b",
    "                       ",
    "          b           b",
    "                       ",
    "          b           b",
    "          b b b b b b b",
]


def write_cur(path, rows, hotspot):
    size = 32
    rows = [r.ljust(size) for r in rows] + [' ' * size] * (size - len(rows))
    pixels, mask = b'', b''
    for row in reversed(rows):  # bottom-up
        line = bytearray(size // 2)
        bits = 0
        for x, ch in enumerate(row[:size]):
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


write_cur('19000.cur', ZOOM, (8, 9))
write_cur('19001.cur', MOVE, (2, 0))
write_cur('19002.cur', COPY, (2, 0))
write_cur('19006.cur', PASTE, (2, 0))
