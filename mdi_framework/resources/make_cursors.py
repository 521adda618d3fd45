#!/usr/bin/python3
"""Writes the framework's three cursors as 32 x 32, 16-colour cursor files:
    /usr/bin/python3 make_cursors.py   (in this folder)
invalid.cur: an arrow with a red bar across its tip, the pointer shown over
an invalid point, hot spot (2, 0). none.cur: nothing at all (every pixel
transparent), hot spot (16, 16), for tools that draw their own pointer.
layer.cur: the arrow over a small black-edged tab, the pointer shown over a
tab of the layer window, hot spot (2, 0).
The pictures are ours: the rows below."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '../../data'))
from curfile import write_cur  # noqa: E402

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



write_cur('invalid.cur', INVALID, (2, 0), INK)
write_cur('none.cur', [], (16, 16), INK)
LAYER = INVALID[:17] + [
    "",
    "          kkkkkkkkkkkk",
    "          kwwwwwwwwwwk",
    "           kwwwwwwwwk",
    "            kkkkkkkk",
]
write_cur('layer.cur', LAYER, (2, 0), INK)
