# Writes strip.bmp: four 16 x 15 toolbar images side by side (64 x 15,
# 24 bits, bottom-up) on the classic grey (192, 192, 192): 0 a black frame,
# 1 a red square, 2 a blue cross, 3 a green bar with a white stripe.
import struct

W, H = 64, 15
GREY, BLACK, RED, BLUE, GREEN, WHITE = (192, 192, 192), (0, 0, 0), (255, 0, 0), (0, 0, 255), (0, 128, 0), (255, 255, 255)


def pixel(x, y):
    i, u = divmod(x, 16)
    if i == 0 and 2 <= u <= 13 and 2 <= y <= 12 and (u in (2, 13) or y in (2, 12)):
        return BLACK
    if i == 1 and 4 <= u <= 11 and 4 <= y <= 10:
        return RED
    if i == 2 and ((u in (7, 8) and 2 <= y <= 12) or (y == 7 and 2 <= u <= 13)):
        return BLUE
    if i == 3 and 3 <= u <= 12 and 5 <= y <= 9:
        return WHITE if y == 7 else GREEN
    return GREY


row = (W * 3 + 3) & ~3
body = b""
for y in reversed(range(H)):
    line = b"".join(bytes((b, g, r)) for r, g, b in (pixel(x, y) for x in range(W)))
    body += line + b"\0" * (row - len(line))
header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(body), 2835, 2835, 0, 0)
open("strip.bmp", "wb").write(header + info + body)
