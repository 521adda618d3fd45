"""Writes a 32 x 32, 16-colour cursor file from rows of characters; the
cursor scripts of the framework, the drawing tools and the planner draw
through it and share its arrow."""
import struct

# The 16-colour palette of the classic system (index: RGB).
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
           (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
           (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]

# The standard arrow, its tip at (2, 0) (the hot spot of the cursors drawn
# over it), in the ink 'k' (black) and 'w' (white).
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


def write_cur(path, rows, hotspot, ink):
    """rows: up to 32 strings, top first; a character of `ink` (character:
    palette index) is drawn, anything else is transparent."""
    size = 32
    rows = [r.ljust(size) for r in rows] + [' ' * size] * (size - len(rows))
    pixels, mask = b'', b''
    for row in reversed(rows):  # bottom-up
        line = bytearray(size // 2)
        bits = 0
        for x, ch in enumerate(row[:size]):
            if ch in ink:
                line[x // 2] |= ink[ch] << (4 if x % 2 == 0 else 0)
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
