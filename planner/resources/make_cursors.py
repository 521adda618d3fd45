#!/usr/bin/python3
"""Writes the worksheet tools' five cursors as 32 x 32, 16-colour cursor files:
    /usr/bin/python3 make_cursors.py   (in this folder)
drag.cur (27020): the arrow over a small device, the drag tool's own cursor,
  hot spot (2, 0), the arrow's tip.
place_invalid.cur (27311): the device crossed by a red bar in a red ring,
  shown while a dragged symbol has no place; hot spot (15, 15).
place_valid.cur (27312): the device with a green tick below it, shown while
  every dragged symbol has a place; hot spot (15, 15).
move.cur (27313): a four-headed cross, shown over the selection; hot spot
  (15, 15), its centre.
attribute.cur (27315): the arrow over a text field with an "A", the
  attribute tool; hot spot (2, 0).
The pictures are ours: the rows below."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '../../data'))
from curfile import ARROW, write_cur  # noqa: E402

INK = {'k': 0, 'w': 15, 'r': 9, 'g': 2, 'b': 12, 'y': 11}  # anything else is transparent

# A modular device as a user knows it from the rail: a body with a toggle.
DEVICE = [
    "          kkkkkkkkkkk",
    "          kwwwwwwwwwk",
    "          kwwwkkkwwwk",
    "          kwwwkykwwwk",
    "          kwwwkykwwwk",
    "          kwwwkkkwwwk",
    "          kwwwwwwwwwk",
    "          kkkkkkkkkkk",
]

DRAG = ARROW + [""] + DEVICE

INVALID = [
    "",
    "",
    "",
    "",
    "           rrrrrrrrr",
    "         rrr       rrr",
    "        rr           rr",
    "       rr             rr",
    "      rr  rr           rr",
    "      r    rr           r",
    "     rr     rr          rr",
    "     r  kkkkkrrkkkkkk    r",
    "     r  kwwwwwrrwwwwk    r",
    "     r  kwwwwkkrrwwwk    r",
    "     r  kwwwwkykrrwwk    r",
    "     r  kwwwwkykwrrwk    r",
    "     r  kwwwwkkkwwrrk    r",
    "     r  kwwwwwwwwwwrr    r",
    "     r  kkkkkkkkkkkkrr   r",
    "     rr              rr rr",
    "      r               rrr",
    "      rr               rr",
    "       rr             rr",
    "        rr           rr",
    "         rrr       rrr",
    "           rrrrrrrrr",
]

VALID = [
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "        kkkkkkkkkkkkk",
    "        kwwwwwwwwwwwk",
    "        kwwwwkkkwwwwk",
    "        kwwwwkykwwwwk",
    "        kwwwwkykwwwwk",
    "        kwwwwkkkwwwwk",
    "        kwwwwwwwwwwwk",
    "        kkkkkkkkkkkkk",
    "",
    "                   gg",
    "                  ggg",
    "         gg      ggg",
    "         ggg    ggg",
    "          ggg  ggg",
    "           ggggg",
    "            ggg",
]

def cross(centre, arm, head):
    """A four-headed cross of white shafts edged in black around centre."""
    cx, cy = centre
    grid = [[' '] * 32 for _ in range(32)]

    def put(x, y, ch):
        if 0 <= x < 32 and 0 <= y < 32 and (grid[y][x] == ' ' or ch == 'w'):
            grid[y][x] = ch

    for d in range(-arm, arm + 1):
        for x, y in ((cx + d, cy), (cx, cy + d)):
            put(x, y, 'w')
        for x, y in ((cx + d, cy - 1), (cx + d, cy + 1), (cx - 1, cy + d), (cx + 1, cy + d)):
            put(x, y, 'k')
    for sign in (-1, 1):
        for step in range(head):
            tip = arm + 1 - step
            for w in range(-step, step + 1):
                ch = 'k' if abs(w) == step or step == 0 else 'w'
                put(cx + sign * tip, cy + w, ch)
                put(cx + w, cy + sign * tip, ch)
    return [''.join(row).rstrip() for row in grid]


MOVE = cross((15, 15), 13, 5)

# The arrow over a field of the title block with an "A" in it.
ATTRIBUTE = ARROW + [
    "",
    "         kkkkkkkkkkkkkkkk",
    "         kwwwwwwwwwwwwwwk",
    "         kwwwwwbbwwwwwwwk",
    "         kwwwwbwwbwwwwwwk",
    "         kwwwbwwwwbwwwwwk",
    "         kwwwbbbbbbwwwwwk",
    "         kwwwbwwwwbwwwwwk",
    "         kwwwbwwwwbwwwwwk",
    "         kwwwwwwwwwwwwwwk",
    "         kkkkkkkkkkkkkkkk",
]

write_cur('drag.cur', DRAG, (2, 0), INK)
write_cur('place_invalid.cur', INVALID, (15, 15), INK)
write_cur('place_valid.cur', VALID, (15, 15), INK)
write_cur('move.cur', MOVE, (15, 15), INK)
write_cur('attribute.cur', ATTRIBUTE, (2, 0), INK)
