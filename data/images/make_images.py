#!/usr/bin/python3
# Draws the sample catalogue's article pictures and drawings (24-bit BMP)
# and the installation's default picture beside this script.
# The files are kept in the tree; run it again after changing a picture.
import struct

WHITE, BLACK, GREY, LIGHT = (255, 255, 255), (0, 0, 0), (128, 128, 128), (225, 225, 225)
BLUE, RED, GREEN = (40, 80, 200), (200, 40, 40), (30, 140, 50)


def canvas(w, h, colour=WHITE):
    return [[colour] * w for _ in range(h)]


def box(p, x0, y0, x1, y1, edge, fill=None):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if x in (x0, x1) or y in (y0, y1):
                p[y][x] = edge
            elif fill:
                p[y][x] = fill


def save(name, p):
    h, w = len(p), len(p[0])
    pad = (4 - (w * 3) % 4) % 4
    rows = bytearray()
    for y in reversed(range(h)):
        for x in range(w):
            r, g, b = p[y][x]
            rows += bytes((b, g, r))
        rows += b"\0" * pad
    header = b"BM" + struct.pack("<IHHI", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    with open(name, "wb") as f:
        f.write(header + info + rows)


def device(poles, colour):
    w = 18 * poles + 12
    p = canvas(w, 90)
    for i in range(poles):
        x = 6 + 18 * i
        box(p, x, 5, x + 17, 84, BLACK, LIGHT)
        box(p, x + 5, 30, x + 12, 50, BLACK, colour)
    return p


def drawing(poles):
    w = 18 * poles + 12
    p = canvas(w, 60)
    for i in range(poles):
        x = 6 + 18 * i
        box(p, x, 5, x + 17, 54, BLACK)
        for y in range(10, 50):
            p[y][x + 9] = BLUE
    return p


def default():
    p = canvas(64, 64, LIGHT)
    box(p, 2, 2, 61, 61, GREY)
    for i in range(8, 56):
        p[i][i] = p[i][63 - i] = GREY
    return p


pictures = {
    "q60_1p": (1, BLUE), "q60_3p": (3, BLUE), "qr_2p": (2, GREEN), "qr_4p": (4, GREEN), "qk25": (2, RED),
}
for name, (poles, colour) in pictures.items():
    save(name + ".bmp", device(poles, colour))
    save(name + "_tegning.bmp", drawing(poles))
save("Default.bmp", default())
