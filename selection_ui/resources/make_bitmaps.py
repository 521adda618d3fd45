#!/usr/bin/python3
# Draws the library's list icons as 16 x 16, 24-bit BMP files beside this
# script: 26421 an empty check box, 26420 a ticked one, 26422 a face. White
# is the mask colour of the behaviour list's image list. Run it again after
# changing a picture; the files are kept in the tree.
import struct

W = H = 16
WHITE, BLACK, GREY = (255, 255, 255), (0, 0, 0), (128, 128, 128)
YELLOW, DARK = (255, 220, 0), (90, 60, 0)


def save(name, pixels):
    row = bytearray()
    for y in reversed(range(H)):  # bottom-up rows
        for x in range(W):
            r, g, b = pixels[y][x]
            row += bytes((b, g, r))
    size = 54 + len(row)
    header = b"BM" + struct.pack("<IHHI", size, 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(row), 2835, 2835, 0, 0)
    with open(name, "wb") as f:
        f.write(header + info + row)


def box():
    p = [[WHITE] * W for _ in range(H)]
    for i in range(2, 14):
        p[2][i] = p[13][i] = p[i][2] = p[i][13] = GREY
    return p


empty = box()
save("check_empty.bmp", empty)

ticked = box()
for x, y in [(4, 8), (5, 9), (6, 10), (7, 9), (8, 8), (9, 7), (10, 6), (11, 5)]:
    for dy in (0, 1):
        ticked[y + dy][x] = BLACK
save("check_ticked.bmp", ticked)

face = [[WHITE] * W for _ in range(H)]
for y in range(H):
    for x in range(W):
        d = (x - 7.5) ** 2 + (y - 7.5) ** 2
        if d <= 7.2 ** 2:
            face[y][x] = DARK if d > 6.2 ** 2 else YELLOW
for x, y in [(5, 5), (10, 5), (5, 6), (10, 6)]:
    face[y][x] = DARK
for x, y in [(4, 9), (5, 10), (6, 11), (7, 11), (8, 11), (9, 11), (10, 10), (11, 9)]:
    face[y][x] = DARK
save("face.bmp", face)
