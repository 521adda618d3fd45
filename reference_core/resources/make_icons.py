#!/usr/bin/python3
# Draws the library's icons beside this script (ICO, 16 x 16, 32-bit with a
# mask, white transparent): the image window's small icon (26050) and the
# "Format" page's up and down arrows (26664, 26663). Run it again after
# changing a picture.
import struct

WHITE, BLACK, GREY = (255, 255, 255), (0, 0, 0), (128, 128, 128)
BLUE, GREEN = (40, 80, 200), (30, 140, 50)


def blank():
    return [[WHITE] * 16 for _ in range(16)]


def save_ico(name, p):
    xor, mask = bytearray(), bytearray()
    for y in reversed(range(16)):
        bits = 0
        for x in range(16):
            r, g, b = p[y][x]
            clear = (r, g, b) == WHITE
            xor += bytes((b, g, r, 0 if clear else 255))
            bits = (bits << 1) | (1 if clear else 0)
        mask += struct.pack(">H", bits) + b"\0\0"
    info = struct.pack("<IiiHHIIiiII", 40, 16, 32, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = info + xor + mask
    header = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 16, 16, 0, 0, 1, 32, len(image), 22)
    with open(name, "wb") as f:
        f.write(header + image)


def picture():
    p = blank()
    for y in range(2, 14):
        for x in range(1, 15):
            edge = x in (1, 14) or y in (2, 13)
            p[y][x] = BLACK if edge else (GREEN if y > 9 else (200, 220, 255))
    for x in range(4, 8):
        p[6][x] = p[5][x + 1] = BLUE
    return p


def arrow(up):
    p = blank()
    for row in range(7):
        y = 3 + row if up else 12 - row
        for x in range(8 - row, 8 + row + 1):
            p[y][x] = BLACK
    for y in (range(10, 14) if up else range(2, 6)):
        for x in range(6, 11):
            p[y][x] = BLACK
    return p


save_ico("image_window.ico", picture())  # 26050
save_ico("arrow_up.ico", arrow(True))     # 26664
save_ico("arrow_down.ico", arrow(False))  # 26663
