#!/usr/bin/python3
# Draws the family pictures of the new-project dialog and its default
# picture (24-bit BMP, 160 x 160: the dialog shows none above 175 x 175),
# beside this script: an enclosure per family, its door and its fields of
# module rows. The files are kept in the tree; the build copies them into
# the installation's "BrovanePictDir". Run it again after changing one.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
import bmpfile  # noqa: E402
from bmpfile import BLACK, GREY, WHITE, box, save  # noqa: E402

SIZE = 160
LIGHT = (230, 230, 230)


def canvas(colour=WHITE):
    return bmpfile.canvas(SIZE, SIZE, colour)


def enclosure(name, colour, fields, rows, glass=False, plinth=False):
    p = canvas()
    bottom = 140 if plinth else 150
    box(p, 10, 10, 150, bottom, BLACK, colour)
    width = 130 // fields
    for f in range(fields):
        x0 = 15 + f * width
        box(p, x0, 15, x0 + width - 6, bottom - 5, GREY, LIGHT if not glass else (200, 225, 240))
        step = (bottom - 30) // rows
        for r in range(rows):
            y = 25 + r * step
            box(p, x0 + 4, y, x0 + width - 10, y + step // 2, BLACK, WHITE)
    if plinth:
        box(p, 20, 141, 140, 150, BLACK, GREY)
    save(name, p)


enclosure("zelvor_n.bmp", (70, 90, 140), 3, 5)
enclosure("zelvor_s.bmp", (60, 120, 90), 2, 6, plinth=True)
enclosure("tessik_ip4.bmp", (150, 150, 150), 1, 4)
enclosure("tessik_ip5.bmp", (120, 120, 160), 1, 4, glass=True)
enclosure("tessik_plus.bmp", (170, 110, 60), 2, 4)

default = canvas(LIGHT)
box(default, 10, 10, 150, 150, BLACK, WHITE)
for i in range(20, 141):
    default[i][i] = default[i][160 - i] = GREY
save("default.bmp", default)
