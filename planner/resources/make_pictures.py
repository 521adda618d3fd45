#!/usr/bin/python3
"""Writes the planner's pictures (run in this folder with /usr/bin/python3):
background.bmp (27023): a 64 x 64 tile of the MDI background, light blue-grey
  with a faint cabinet outline; splash1.bmp (27095), splash2.bmp (27104):
  the 360 x 200 start pictures, a cabinet front on dark blue or green;
  about.bmp (27105): the 300 x 180 About picture; tovren.ico (27000),
  new.ico (27300), open.ico (27301): 32 x 32 icons (a cabinet, a sheet
  with a star, an open folder). All drawn by the code below."""
import struct


def canvas(width, height, colour):
    return [[colour] * width for _ in range(height)]


def rect(pixels, x0, y0, x1, y1, colour, fill=False):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if fill or x in (x0, x1) or y in (y0, y1):
                if 0 <= y < len(pixels) and 0 <= x < len(pixels[0]):
                    pixels[y][x] = colour


def cabinet(pixels, x, y, w, h, body, line):
    rect(pixels, x, y, x + w, y + h, body, True)
    rect(pixels, x, y, x + w, y + h, line)
    rows = 4
    for r in range(1, rows):
        yy = y + r * h // rows
        rect(pixels, x + 3, yy, x + w - 3, yy, line)
    for r in range(rows):
        for m in range(6):
            mx = x + 6 + m * (w - 12) // 6
            my = y + r * h // rows + 4
            rect(pixels, mx, my, mx + max(2, (w - 12) // 6 - 3), my + max(3, h // rows - 8), line)


def write_bmp(path, pixels):
    height, width = len(pixels), len(pixels[0])
    data = b''
    for row in reversed(pixels):
        line = b''.join(bytes((b, g, r)) for r, g, b in row)
        data += line + b'\0' * ((4 - len(line) % 4) % 4)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    head = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(data), 0, 0, 14 + len(info))
    with open(path, 'wb') as f:
        f.write(head + info + data)


def write_ico(path, pixels, transparent):
    size = len(pixels)
    xor = b''
    for row in reversed(pixels):
        # Transparent pixels are black under a set mask bit: they leave the screen as it is.
        xor += b''.join(bytes((0, 0, 0, 0) if (r, g, b) == transparent else (b, g, r, 255)) for r, g, b in row)
    mask = b''
    for row in reversed(pixels):
        bits = 0
        line = b''
        for i, p in enumerate(row):
            bits = (bits << 1) | (1 if p == transparent else 0)
            if i % 8 == 7:
                line += bytes((bits,))
                bits = 0
        mask += line + b'\0' * ((4 - len(line) % 4) % 4)
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = info + xor + mask
    head = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(image), 22)
    with open(path, 'wb') as f:
        f.write(head + image)


tile = canvas(64, 64, (214, 222, 232))
rect(tile, 20, 14, 44, 50, (200, 208, 220))
rect(tile, 24, 22, 40, 22, (200, 208, 220))
rect(tile, 24, 32, 40, 32, (200, 208, 220))
write_bmp('background.bmp', tile)

for name, back in (('splash1.bmp', (20, 40, 110)), ('splash2.bmp', (20, 90, 60))):
    p = canvas(360, 200, back)
    cabinet(p, 120, 30, 120, 140, (230, 230, 225), (60, 60, 60))
    rect(p, 10, 185, 350, 188, (240, 200, 40), True)
    write_bmp(name, p)

about = canvas(300, 180, (236, 240, 246))
cabinet(about, 215, 20, 70, 110, (250, 250, 250), (90, 90, 110))
rect(about, 0, 170, 299, 179, (20, 40, 110), True)
write_bmp('about.bmp', about)

CLEAR = (255, 0, 255)
icon = canvas(32, 32, CLEAR)
cabinet(icon, 5, 2, 22, 27, (235, 235, 230), (40, 40, 60))
write_ico('tovren.ico', icon, CLEAR)

new = canvas(32, 32, CLEAR)
rect(new, 7, 3, 24, 28, (255, 255, 255), True)
rect(new, 7, 3, 24, 28, (60, 60, 60))
for d in range(-4, 5):
    rect(new, 16 + d, 14, 16 + d, 14, (230, 170, 0))
    rect(new, 16, 14 + d, 16, 14 + d, (230, 170, 0))
write_ico('new.ico', new, CLEAR)

folder = canvas(32, 32, CLEAR)
rect(folder, 3, 8, 14, 11, (200, 150, 40), True)
rect(folder, 3, 11, 28, 26, (235, 190, 70), True)
rect(folder, 3, 8, 28, 26, (120, 80, 10))
write_ico('open.ico', folder, CLEAR)
