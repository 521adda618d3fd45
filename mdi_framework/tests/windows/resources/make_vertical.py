#!/usr/bin/python3
"""Writes vertical.bmp, the test bar's bitmap of its vertical layout: two
16 x 15 images (a grey square and a black one), 24 bits.
    /usr/bin/python3 make_vertical.py   (in this folder)"""
import struct

rows = [[(128, 128, 128)] * 16 + [(0, 0, 0)] * 16 for _ in range(15)]
data = b''
for row in reversed(rows):
    line = b''.join(bytes((b, g, r)) for r, g, b in row)
    data += line + b'\0' * ((4 - len(line) % 4) % 4)
info = struct.pack('<IiiHHIIiiII', 40, 32, 15, 1, 24, 0, len(data), 2835, 2835, 0, 0)
head = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(data), 0, 0, 14 + len(info))
with open('vertical.bmp', 'wb') as f:
    f.write(head + info + data)
