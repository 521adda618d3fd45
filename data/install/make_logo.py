# Draws the sample installation's logo (Logo.bmp, in the data folder the
# installation value "DataPath" names): a ring with a tail (blue), the word
# TOVREN in a 5 x 7 block font (blue) and three busbars (copper), 240 x 110
# pixels, a 24-bit BMP (bottom-up rows). Run: python3 make_logo.py Logo.bmp
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from bmpfile import WHITE, canvas, save  # noqa: E402

W, H = 240, 110
BLUE, COPPER = (0x1F, 0x3A, 0x68), (0xC8, 0x75, 0x33)
px = canvas(W, H, WHITE)  # px[y][x], y down


def put(x, y, c):
    if 0 <= x < W and 0 <= y < H:
        px[y][x] = c


# The ring: outer radius 42, inner 29, centre (52, 55), a tail down right.
for y in range(H):
    for x in range(W):
        d2 = (x - 52) ** 2 + (y - 55) ** 2
        if 29 * 29 <= d2 <= 42 * 42:
            put(x, y, BLUE)
for t in range(26):
    for w in range(-5, 6):
        put(70 + t, 73 + t + w, BLUE)
FONT = {
    'T': ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    'O': [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    'V': ["#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."],
    'R': ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    'E': ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    'N': ["#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"],
}
S = 3
for i, ch in enumerate("TOVREN"):
    for r, row in enumerate(FONT[ch]):
        for c, bit in enumerate(row):
            if bit != '#':
                continue
            for dy in range(S):
                for dx in range(S):
                    put(108 + i * 21 + c * S + dx, 14 + r * S + dy, BLUE)
for k in range(3):
    for y in range(52 + k * 16, 62 + k * 16):
        for x in range(108, 232):
            put(x, y, COPPER)
save(sys.argv[1], px)
