#!/usr/bin/python3
"""Writes the bar and layer-window bitmaps as 24-bit BMP files:
    /usr/bin/python3 make_bars.py   (in this folder)
toolbar.bmp (17102): the default strip of eight 16 x 15 button images
  (a plain square, a circle, a cross, a line, arrows left and right, a
  triangle, a dot), black on the button face.
tab_left.bmp (17218), tab_right.bmp (17207), tab_middle.bmp (17219): the
  layer tab in three pieces, 20 high, its sides slanting in towards the
  bottom; yellow is outside the tab (the layer window's mask colour).
tab_line.bmp (17221): 2 x 4, the line along the top of the layer strip.
Button colours (face 192, shadow 128, highlight 255, black) are mapped to
the system's at run time. The pictures are ours: drawn by the code below."""
import struct

FACE, SHADOW, LIGHT, BLACK, YELLOW = (192, 192, 192), (128, 128, 128), (255, 255, 255), (0, 0, 0), (255, 255, 0)


def write_bmp(path, pixels):
    height, width = len(pixels), len(pixels[0])
    data = b''
    for row in reversed(pixels):  # bottom-up
        line = b''.join(bytes((b, g, r)) for r, g, b in row)
        data += line + b'\0' * ((4 - len(line) % 4) % 4)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    head = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(data), 0, 0, 14 + len(info))
    with open(path, 'wb') as f:
        f.write(head + info + data)


def canvas(width, height, colour):
    return [[colour] * width for _ in range(height)]


def image(kind):
    img = canvas(16, 15, FACE)
    for y in range(15):
        for x in range(16):
            cx, cy = x - 7.5, y - 7
            ink = {
                0: 3 <= x <= 12 and 2 <= y <= 11 and (x in (3, 12) or y in (2, 11)),
                1: 16 <= cx * cx + cy * cy <= 30,
                2: 3 <= x <= 12 and 2 <= y <= 12 and abs((x - 3) - (y - 2)) < 1 or
                   3 <= x <= 12 and 2 <= y <= 12 and abs((x - 3) - (12 - y)) < 1,
                3: y == 7 and 2 <= x <= 13,
                4: 3 <= x <= 12 and abs(cy) <= (x - 3) * 0.6 and x <= 7 or (y == 7 and 3 <= x <= 12),
                5: 3 <= x <= 12 and abs(cy) <= (12 - x) * 0.6 and x >= 8 or (y == 7 and 3 <= x <= 12),
                6: 2 <= y <= 12 and abs(cx) <= (y - 2) * 0.5,
                7: cx * cx + cy * cy <= 6,
            }[kind]
            if ink:
                img[y][x] = BLACK
    return img


strip = canvas(16 * 8, 15, FACE)
for k in range(8):
    for y, row in enumerate(image(k)):
        strip[y][16 * k:16 * k + 16] = row
write_bmp('toolbar.bmp', strip)


def tab_side(mirror):
    side = canvas(10, 20, YELLOW)
    for y in range(20):
        edge = y // 2  # the side slants in by one pixel every two rows
        for x in range(10):
            if x < edge:
                continue
            if y == 19:
                colour = BLACK
            elif x == edge:
                colour = BLACK
            elif x == edge + 1:
                colour = SHADOW if mirror else LIGHT
            else:
                colour = FACE
            side[y][x] = colour
    return [list(reversed(row)) for row in side] if mirror else side


write_bmp('tab_left.bmp', tab_side(False))
write_bmp('tab_right.bmp', tab_side(True))
middle = canvas(2, 20, FACE)
middle[18] = [SHADOW, SHADOW]
middle[19] = [BLACK, BLACK]
write_bmp('tab_middle.bmp', middle)
write_bmp('tab_line.bmp', [[SHADOW] * 2, [BLACK] * 2, [LIGHT] * 2, [FACE] * 2])
