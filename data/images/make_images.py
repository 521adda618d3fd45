#!/usr/bin/python3
# Draws the sample catalogue's article pictures and drawings (24-bit BMP),
# the installation's default picture, and the pictures of the terminal
# strip KM-KLEMME in the three depths the readers meet: its image with a
# 256-colour table that biClrUsed 0 implies, its picture (40 x 30, 24-bit)
# and its drawing (1-bit), beside this script.
# The files are kept in the tree; run it again after changing a picture.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from bmpfile import BLACK, GREY, WHITE, box, canvas, save, save_indexed  # noqa: E402

LIGHT = (225, 225, 225)
BLUE, RED, GREEN = (40, 80, 200), (200, 40, 40), (30, 140, 50)


def terminal_strip_image():
    """64 x 48, 8-bit: a grey ramp behind six terminals of palette colours."""
    table = [(i, i, i) for i in range(216)] + [(255, 255, 255)] * 40
    table[216:222] = [(200, 40, 40), (40, 80, 200), (30, 140, 50), (230, 200, 0), (0, 0, 0), (255, 255, 255)]
    p = [[min(215, x * 3) for x in range(64)] for _ in range(48)]
    for i in range(6):
        x0 = 4 + 10 * i
        for y in range(8, 40):
            for x in range(x0, x0 + 8):
                p[y][x] = 220 if x in (x0, x0 + 7) or y in (8, 39) else 216 + i % 4
    return p, table


def terminal_strip_picture():
    """40 x 30, 24-bit, white around a dark strip (white is the transparent colour)."""
    p = canvas(40, 30)
    box(p, 4, 6, 35, 23, BLACK, GREY)
    for i in range(4):
        box(p, 7 + 7 * i, 9, 11 + 7 * i, 20, BLACK, (230, 200, 0))
    return p


def terminal_strip_drawing():
    """48 x 32, 1-bit: the outline of the strip."""
    p = [[1] * 48 for _ in range(32)]
    for x in range(2, 46):
        p[4][x] = p[27][x] = 0
    for y in range(4, 28):
        for x in (2, 45, 13, 24, 35):
            p[y][x] = 0
    return p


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

image, table = terminal_strip_image()
save_indexed("km_klemme.bmp", image, 8, table)
save("km_klemme_bilde.bmp", terminal_strip_picture())
save_indexed("km_klemme_tegning.bmp", terminal_strip_drawing(), 1, [(0, 0, 0), (255, 255, 255)])
