#!/usr/bin/python3
# Draws the button strips of the four drawing bars (19200-19203) as 24-bit
# BMP files: one image per button, left to right in the order of the bar's
# buttons. Grey (192, 192, 192) is the background the bars make transparent.
# Run with /usr/bin/python3 in this folder.
import math
import struct

GREY = (192, 192, 192)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
RED = (192, 0, 0)
GREEN = (0, 128, 0)
BLUE = (0, 0, 192)
YELLOW = (255, 255, 0)
DARK = (96, 96, 96)


class Strip:
    def __init__(self, count, w, h):
        self.w, self.h, self.count = w, h, count
        self.px = [[GREY] * (w * count) for _ in range(h)]
        self.x0 = 0

    def at(self, i):
        self.x0 = i * self.w
        return self

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][self.x0 + x] = c

    def line(self, x1, y1, x2, y2, c=BLACK):
        n = max(abs(x2 - x1), abs(y2 - y1), 1)
        for k in range(n + 1):
            self.put(round(x1 + (x2 - x1) * k / n), round(y1 + (y2 - y1) * k / n), c)

    def rect(self, x1, y1, x2, y2, c=BLACK, fill=None):
        if fill:
            for y in range(y1, y2 + 1):
                for x in range(x1, x2 + 1):
                    self.put(x, y, fill)
        self.line(x1, y1, x2, y1, c)
        self.line(x2, y1, x2, y2, c)
        self.line(x2, y2, x1, y2, c)
        self.line(x1, y2, x1, y1, c)

    def ellipse(self, cx, cy, rx, ry, c=BLACK, start=0, end=360):
        for a in range(start, end + 1, 3):
            t = math.radians(a)
            self.put(round(cx + rx * math.cos(t)), round(cy - ry * math.sin(t)), c)

    def text(self, x, y, glyphs, c=BLACK):
        # 3 x 5 letters: each a list of five rows of three bits.
        for g in glyphs:
            for row, bits in enumerate(FONT[g]):
                for col in range(3):
                    if bits & (4 >> col):
                        self.put(x + col, y + row, c)
            x += 4

    def save(self, path):
        width = self.w * self.count
        row = (width * 3 + 3) & ~3
        data = bytearray()
        for y in reversed(range(self.h)):
            line = bytearray()
            for (r, g, b) in self.px[y]:
                line += bytes((b, g, r))
            data += line + bytes(row - len(line))
        header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
        info = struct.pack('<IiiHHIIiiII', 40, width, self.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        with open(path, 'wb') as f:
            f.write(header + info + data)


FONT = {
    'A': [2, 5, 7, 5, 5], 'B': [6, 5, 6, 5, 6], 'I': [7, 2, 2, 2, 7], 'U': [5, 5, 5, 5, 7],
    'S': [7, 4, 7, 1, 7], 'T': [7, 2, 2, 2, 2], 'K': [5, 6, 4, 6, 5], '+': [0, 2, 7, 2, 0],
    '-': [0, 0, 7, 0, 0], 'R': [6, 5, 6, 5, 5], 'P': [6, 5, 6, 4, 4],
}


def style_bar():
    s = Strip(4, 24, 15)
    s.at(0).line(3, 11, 20, 3, RED); s.line(3, 12, 20, 4, RED)           # 9003 line colour
    s.at(1).rect(4, 3, 19, 11, BLACK); s.line(6, 5, 17, 9, DARK)          # 9020 transparent
    s.at(2).rect(4, 4, 19, 11, BLACK, fill=BLUE)                          # 9005 fill colour
    s.at(3).rect(2, 2, 21, 12, DARK, fill=YELLOW); s.rect(7, 5, 16, 9, BLACK, fill=WHITE)  # 9008 background
    s.save('19200.bmp')


def font_bar():
    s = Strip(9, 16, 15)
    s.at(0).text(6, 5, 'B')
    s.at(1).text(6, 5, 'I'); s.line(9, 4, 6, 10, BLACK)
    s.at(2).text(6, 4, 'U'); s.line(4, 11, 11, 11)
    s.at(3).text(6, 5, 'S'); s.line(4, 7, 11, 7, RED)
    for i in range(3):                                                    # 9015-9017 alignment
        s.at(4 + i)
        for k, y in enumerate((3, 6, 9, 12)):
            length = 11 if k % 2 == 0 else 7
            left = (2, 2 + (11 - length) // 2, 13 - length)[i]
            s.line(left, y, left + length, y)
    s.at(7).text(6, 4, 'T', RED); s.line(3, 12, 12, 12, RED)
    s.at(8).rect(2, 2, 13, 12, DARK, fill=YELLOW); s.text(6, 5, 'T')
    s.save('19201.bmp')


def draw_bar():
    s = Strip(11, 16, 15)
    s.at(0).line(3, 8, 6, 11, GREEN); s.line(6, 11, 12, 3, GREEN)        # 51990 keep
    s.at(1).line(4, 3, 11, 11, RED); s.line(11, 3, 4, 11, RED)           # 51991 throw away
    s.at(2).line(2, 12, 13, 2)                                            # 51021 segment
    s.at(3).line(2, 12, 5, 4); s.line(5, 4, 10, 10); s.line(10, 10, 13, 2)  # 51022 polyline
    s.at(4).rect(2, 3, 13, 11)                                            # 51023 rectangle
    s.at(5).line(7, 2, 13, 7); s.line(13, 7, 10, 12); s.line(10, 12, 3, 12); s.line(3, 12, 2, 6); s.line(2, 6, 7, 2)
    s.at(6).ellipse(7, 7, 5, 5)                                           # 51025 circle
    s.at(7).ellipse(7, 7, 6, 4)                                           # 51026 ellipse
    s.at(8).ellipse(7, 10, 6, 7, start=0, end=180)                        # 51027 arc
    s.at(9).text(4, 5, 'T'); s.text(8, 5, 'T')                           # 51028 text
    s.at(10).rect(2, 3, 13, 12, DARK, fill=WHITE); s.line(3, 11, 7, 6, GREEN); s.line(7, 6, 12, 11, GREEN)
    s.put(10, 5, YELLOW)                                                  # 51033 picture
    s.save('19202.bmp')


def tools_bar():
    s = Strip(17, 16, 15)
    s.at(0).line(4, 2, 4, 12); s.line(4, 2, 11, 9); s.line(11, 9, 7, 9); s.line(7, 9, 4, 12)  # 51000 select
    s.at(1).line(7, 2, 7, 12); s.line(2, 7, 12, 7); s.line(5, 4, 7, 2); s.line(9, 4, 7, 2)   # 51002 move
    s.at(2).rect(2, 2, 8, 8); s.rect(6, 6, 12, 12, BLUE)                 # 51003 duplicate
    s.at(3).ellipse(7, 7, 5, 5, start=40, end=330); s.line(12, 4, 12, 8, RED)  # 51004 rotate
    s.at(4).line(3, 3, 12, 12, RED); s.line(12, 3, 3, 12, RED)           # 51980 delete
    s.at(5).text(2, 5, 'T'); s.line(8, 12, 13, 4, BLUE)                   # 51031 modify text
    s.at(6).rect(2, 2, 9, 9, DARK, fill=WHITE); s.rect(5, 5, 12, 12, BLACK, fill=BLUE)  # 51010 front
    s.at(7).rect(5, 5, 12, 12, BLACK, fill=BLUE); s.rect(2, 2, 9, 9, DARK, fill=WHITE)  # 51011 back
    s.at(8).ellipse(4, 11, 2, 2); s.ellipse(10, 11, 2, 2); s.line(5, 9, 10, 2); s.line(9, 9, 4, 2)  # 51008 cut
    s.at(9).rect(2, 2, 9, 10, BLACK, fill=WHITE); s.rect(5, 4, 12, 12, BLACK, fill=WHITE)  # 51007 copy
    s.at(10).rect(3, 3, 12, 13, DARK, fill=YELLOW); s.rect(6, 6, 13, 13, BLACK, fill=WHITE)  # 51009 paste
    s.at(11).ellipse(6, 6, 4, 4); s.line(9, 9, 13, 13); s.line(9, 10, 12, 13)  # 51012 zoom
    s.at(12).rect(3, 2, 12, 12); s.text(6, 5, 'A')                        # 49008 full page
    s.at(13).rect(3, 2, 12, 12); s.text(6, 5, 'P')                        # 49009 previous area
    s.at(14).rect(2, 2, 13, 12); s.text(6, 5, 'R')                        # 49013 redraw
    s.at(15)                                                              # 49010 grid shown
    for y in range(3, 13, 3):
        for x in range(3, 14, 3):
            s.put(x, y, BLACK)
    s.at(16)                                                              # 49011 snap to grid
    for y in range(3, 13, 3):
        for x in range(3, 14, 3):
            s.put(x, y, DARK)
    s.line(3, 12, 12, 3, RED)
    s.save('19203.bmp')


if __name__ == '__main__':
    style_bar()
    font_bar()
    draw_bar()
    tools_bar()
