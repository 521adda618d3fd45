#!/usr/bin/python3
"""Writes the drawing tools' four cursors as 32 x 32, 16-colour cursor files:
    /usr/bin/python3 make_cursors.py   (in this folder)
19000.cur (zoom): a magnifying glass, hot spot (8, 9), the centre of its lens.
19001.cur (move): the arrow over a four-headed cross, hot spot (2, 0), the arrow's tip.
19002.cur (copy): the arrow over a small plus in a box, hot spot (2, 0).
19006.cur (paste): the arrow over a dotted rectangle, hot spot (2, 0).
The pictures are ours: the rows below."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '../../data'))
from curfile import ARROW, write_cur  # noqa: E402

INK = {'k': 0, 'w': 15, 'b': 12}  # anything else is transparent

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



write_cur('19000.cur', ZOOM, (8, 9), INK)
write_cur('19001.cur', MOVE, (2, 0), INK)
write_cur('19002.cur', COPY, (2, 0), INK)
write_cur('19006.cur', PASTE, (2, 0), INK)
