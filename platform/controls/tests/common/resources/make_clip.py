#!/usr/bin/env python3
# Writes clip.avi for test.rc: 16 x 12 pixels, three uncompressed 24-bit
# frames (red, green, blue), 50000 microseconds a frame. Run it in this
# folder: python3 make_clip.py
import struct

W, H = 16, 12
COLOURS = [(255, 0, 0), (0, 255, 0), (0, 0, 255)]


def chunk(fourcc, data):
    pad = b"\0" if len(data) % 2 else b""
    return fourcc + struct.pack("<I", len(data)) + data + pad


def lst(kind, data):
    return chunk(b"LIST", kind + data)


stride = (W * 3 + 3) // 4 * 4
frames = []
for r, g, b in COLOURS:
    row = bytes([b, g, r]) * W + b"\0" * (stride - W * 3)
    frames.append(chunk(b"00db", row * H))

avih = struct.pack("<IIIIIIIIII16x", 50000, 0, 0, 0, len(frames), 0, 1, 0, W, H)
strh = b"vids" + b"DIB " + struct.pack("<IHHIIIIIIIIhhhh", 0, 0, 0, 0, 1, 20, 0, len(frames), 0, 0, 0, 0, 0, W, H)
strf = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, stride * H, 0, 0, 0, 0)
hdrl = lst(b"hdrl", chunk(b"avih", avih) + lst(b"strl", chunk(b"strh", strh) + chunk(b"strf", strf)))
movi = lst(b"movi", b"".join(frames))
body = b"AVI " + hdrl + movi
with open("clip.avi", "wb") as f:
    f.write(b"RIFF" + struct.pack("<I", len(body)) + body)
