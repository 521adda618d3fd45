#!/usr/bin/python3
"""Writes the wait monitor's busy animation, resource 16007 of type
"RT_ANIICON":
    /usr/bin/python3 make_hourglass.py   (in this folder)
hourglass.ani is a RIFF "ACON" file of fifteen 32 x 32 cursor frames drawn
here: steps 0 to 11 let the sand run down, steps 12 to 14 turn the glass
(45, 90 and 135 degrees), after which step 0 shows it upright and full
again. Rates in 1/60 s: 14 for every step, 40 for the pause on step 11 and
5 for the turning steps 12 to 14."""
import math
import struct

SIZE = 32
STEPS = 15
RATES = [14] * 11 + [40, 5, 5, 5]
HOT_SPOT = (15, 15)

BLACK = (0, 0, 0)
WOOD = (128, 72, 24)
GLASS = (220, 236, 255)
SAND = (228, 184, 72)


def upright(u, v, sand_top):
    """Colour of the upright glass at (u, v) from its centre, None outside.
    sand_top is the share of the sand still in the upper bulb."""
    if abs(u) <= 10 and 11 <= abs(v) <= 14:
        edge = abs(u) > 9 or abs(v) < 11.8 or abs(v) > 13.2
        return BLACK if edge else WOOD
    if abs(v) >= 11:
        return None
    half = 1.4 + 7.6 * abs(v) / 11
    if abs(u) > half:
        return None
    if abs(u) > half - 1.1:
        return BLACK
    top_height = 9.5 * sand_top
    bottom_height = 9.5 * (1 - sand_top)
    if v < 0 and -v <= top_height:
        return SAND
    if v > 0 and v >= 11 - bottom_height - 0.01 * abs(u) * abs(u):
        return SAND
    if 0 < sand_top < 1 and abs(u) < 0.6 and v >= 0:
        return SAND
    return GLASS


def frame_pixels(step):
    if step <= 11:
        sand_top, angle = 1 - step / 11, 0.0
    else:
        sand_top, angle = 0.0, math.radians(45 * (step - 11))
    pixels = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            px, py = x + 0.5 - SIZE / 2, y + 0.5 - SIZE / 2
            # Sample the upright picture at the point turned back.
            u = px * math.cos(angle) + py * math.sin(angle)
            v = -px * math.sin(angle) + py * math.cos(angle)
            row.append(upright(u, v, sand_top))
        pixels.append(row)
    return pixels


def cursor_file(pixels):
    """One frame as a cursor file: directory, 32-bit DIB of double height,
    AND mask (set bits transparent)."""
    xor_rows, and_rows = [], []
    for row in reversed(pixels):
        xor_rows.append(b"".join(bytes((c[2], c[1], c[0], 255)) if c else b"\0\0\0\0" for c in row))
        bits = 0
        for x, c in enumerate(row):
            if c is None:
                bits |= 1 << (31 - x)
        and_rows.append(struct.pack(">I", bits))
    image = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 32, 0, 0, 0, 0, 0, 0)
    image += b"".join(xor_rows) + b"".join(and_rows)
    directory = struct.pack("<HHH", 0, 2, 1)
    directory += struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, HOT_SPOT[0], HOT_SPOT[1], len(image), 6 + 16)
    return directory + image


def chunk(tag, data):
    padded = data + (b"\0" if len(data) % 2 else b"")
    return tag + struct.pack("<I", len(data)) + padded


def info_text(text):
    return text.encode("cp1252") + b"\0"


def main():
    frames = b"".join(chunk(b"icon", cursor_file(frame_pixels(i))) for i in range(STEPS))
    anih = struct.pack("<9I", 36, STEPS, STEPS, 0, 0, 0, 0, 14, 0x1 | 0x2)
    body = b"ACON"
    body += chunk(b"LIST", b"INFO" + chunk(b"INAM", info_text("Timeglass")) + chunk(b"IART", info_text("Tovren")))
    body += chunk(b"anih", anih)
    body += chunk(b"rate", struct.pack("<%dI" % STEPS, *RATES))
    body += chunk(b"seq ", struct.pack("<%dI" % STEPS, *range(STEPS)))
    body += chunk(b"LIST", b"fram" + frames)
    with open("hourglass.ani", "wb") as out:
        out.write(chunk(b"RIFF", body))


main()
