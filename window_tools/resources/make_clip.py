#!/usr/bin/env python3
"""Writes wait.avi, the library's "AVI" clip 101: eight frames of 32 x 32
pixels, a ring of eight dots of which one, lit, goes round. The form is the
one the platform's animation control plays: RIFF AVI with one video stream
of uncompressed 8-bit frames and a palette, 125 ms a frame.

Run from this folder: python3 make_clip.py
"""
import math
import struct

SIDE = 32
FRAMES = 8
PALETTE = [(192, 192, 192), (128, 128, 128), (0, 0, 160), (255, 255, 255)]


def frame(lit):
    px = [[0] * SIDE for _ in range(SIDE)]
    for dot in range(8):
        angle = dot * math.pi / 4
        cx, cy = 16 + 11 * math.cos(angle), 16 + 11 * math.sin(angle)
        for y in range(SIDE):
            for x in range(SIDE):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= 9:
                    px[y][x] = 2 if dot == lit else 1
    return bytes(v for row in reversed(px) for v in row)  # bottom-up rows


def chunk(ident, data):
    pad = b"\0" if len(data) % 2 else b""
    return ident + struct.pack("<I", len(data)) + data + pad


def lst(kind, body):
    return chunk(b"LIST", kind + body)


def clip():
    usec = 125000
    size = SIDE * SIDE
    avih = struct.pack("<14I", usec, 0, 0, 0x10, FRAMES, 0, 1, size, SIDE, SIDE, 0, 0, 0, 0)
    strh = struct.pack("<4s4sIHHIIIIIIIIhhhh", b"vids", b"DIB ", 0, 0, 0, 0, usec, 1000000, 0, FRAMES, size,
                       0xFFFFFFFF, 0, 0, 0, SIDE, SIDE)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    strf = struct.pack("<IiiHHIIiiII", 40, SIDE, SIDE, 1, 8, 0, size, 0, 0, len(PALETTE), 0) + palette
    hdrl = lst(b"hdrl", chunk(b"avih", avih) + lst(b"strl", chunk(b"strh", strh) + chunk(b"strf", strf)))
    movi = lst(b"movi", b"".join(chunk(b"00db", frame(i)) for i in range(FRAMES)))
    body = b"AVI " + hdrl + movi
    return b"RIFF" + struct.pack("<I", len(body)) + body


if __name__ == "__main__":
    with open("wait.avi", "wb") as f:
        f.write(clip())
