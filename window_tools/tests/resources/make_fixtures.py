#!/usr/bin/env python3
"""Writes the pictures, bitmaps and the sound of test.rc (run it here).

splash.bmp  24-bit 64 x 48: red, green, blue and white quarters
palette.bmp 8-bit 16 x 8 with a 4-colour table: a black left half, yellow right
ding.wav    8-bit mono PCM, 8 samples of silence
plain.wmf   a Windows metafile: a red rectangle (0,0)-(200,100) in a window of 200 x 100
placed.wmf  the same behind a placeable header: box 2000 x 1000 at 1000 units per inch
picture.emf an enhanced metafile: a rectangle, frame (0,0)-(4000,2000) hundredths of a mm
"""
import struct


def bmp24(width, height, pixel):
    stride = (width * 3 + 3) // 4 * 4
    rows = b""
    for y in range(height - 1, -1, -1):  # bottom-up
        row = b"".join(bytes(pixel(x, y)[::-1]) for x in range(width))
        rows += row + b"\0" * (stride - len(row))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return struct.pack("<HIHHI", 0x4D42, 14 + 40 + len(rows), 0, 0, 14 + 40) + info + rows


def bmp8(width, height, colors, index):
    stride = (width + 3) // 4 * 4
    rows = b""
    for y in range(height - 1, -1, -1):
        row = bytes(index(x, y) for x in range(width))
        rows += row + b"\0" * (stride - len(row))
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in colors)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(rows), 0, 0, len(colors), 0)
    offset = 14 + 40 + len(table)
    return struct.pack("<HIHHI", 0x4D42, offset + len(rows), 0, 0, offset) + info + table + rows


def quarter(x, y):
    if y < 24:
        return (255, 0, 0) if x < 32 else (0, 255, 0)
    return (0, 0, 255) if x < 32 else (255, 255, 255)


def wave():
    data = b"\x80" * 8
    fmt = struct.pack("<HHIIHH", 1, 1, 8000, 8000, 1, 8)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def record(function, *params):
    return struct.pack("<IH", 3 + len(params), function) + struct.pack("<%dh" % len(params), *params)


def wmf():
    records = (record(0x020B, 0, 0)                   # SetWindowOrg
               + record(0x020C, 100, 200)             # SetWindowExt (y, x)
               + struct.pack("<IHHIH", 7, 0x02FC, 0, 0x0000FF, 0)  # CreateBrushIndirect: solid red
               + record(0x012D, 0)                    # SelectObject
               + record(0x041B, 100, 200, 0, 0)       # Rectangle (bottom, right, top, left)
               + record(0x0000))                      # end
    words = 9 + len(records) // 2
    return struct.pack("<HHHIHIH", 1, 9, 0x0300, words, 1, 7, 0) + records


def placeable(body):
    head = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, 2000, 1000, 1000, 0)
    checksum = 0
    for (word,) in struct.iter_unpack("<H", head):
        checksum ^= word
    return head + struct.pack("<H", checksum) + body


def emf():
    rectangle = struct.pack("<II4i", 43, 24, 10, 10, 150, 75)
    eof = struct.pack("<IIIII", 14, 20, 0, 16, 20)
    total = 108 + len(rectangle) + len(eof)
    header = struct.pack("<II4i4iIIIIHHIIIiiiiIIIii",
                         1, 108, 10, 10, 150, 75, 0, 0, 3999, 1999,
                         0x464D4520, 0x10000, total, 3, 1, 0, 0, 0, 0,
                         1024, 768, 320, 240, 0, 0, 0, 320000, 240000)
    return header + rectangle + eof


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    write("splash.bmp", bmp24(64, 48, quarter))
    write("palette.bmp", bmp8(16, 8, [(0, 0, 0), (255, 255, 0), (0, 0, 128), (128, 128, 128)],
                              lambda x, y: 0 if x < 8 else 1))
    write("ding.wav", wave())
    write("plain.wmf", wmf())
    write("placed.wmf", placeable(wmf()))
    write("picture.emf", emf())
