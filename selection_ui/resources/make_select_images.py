#!/usr/bin/python3
# Draws the selection sheet's tab images, the reference list's icons, the
# document tree's image strip (24-bit BMP, white the mask colour) and the
# sheet's and buttons' icons (ICO, 16 x 16, 32-bit with a mask) beside this
# script. Simple shapes; run it again after changing a picture.
import struct

WHITE, BLACK, GREY = (255, 255, 255), (0, 0, 0), (128, 128, 128)
RED, GREEN, BLUE = (200, 30, 30), (20, 150, 40), (40, 80, 210)
YELLOW, CYAN, ORANGE = (240, 200, 0), (0, 160, 170), (230, 120, 0)


def blank(w=16, h=16):
    return [[WHITE] * w for _ in range(h)]


def rect(p, x0, y0, x1, y1, colour, fill=None):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            edge = x in (x0, x1) or y in (y0, y1)
            if edge:
                p[y][x] = colour
            elif fill:
                p[y][x] = fill


def line(p, points, colour):
    for x, y in points:
        p[y][x] = colour


def save_bmp(name, p):
    h, w = len(p), len(p[0])
    pad = (4 - (w * 3) % 4) % 4
    rows = bytearray()
    for y in reversed(range(h)):
        for x in range(w):
            r, g, b = p[y][x]
            rows += bytes((b, g, r))
        rows += b"\0" * pad
    header = b"BM" + struct.pack("<IHHI", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    with open(name, "wb") as f:
        f.write(header + info + rows)


def save_ico(name, p):
    h, w = len(p), len(p[0])
    xor = bytearray()
    mask = bytearray()
    for y in reversed(range(h)):
        bits = 0
        for x in range(w):
            r, g, b = p[y][x]
            transparent = (r, g, b) == WHITE
            xor += bytes((b, g, r, 0 if transparent else 255))
            bits = (bits << 1) | (1 if transparent else 0)
        mask += struct.pack(">H", bits) + b"\0\0"
    info = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = info + xor + mask
    header = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", w, h, 0, 0, 1, 32, len(image), 22)
    with open(name, "wb") as f:
        f.write(header + image)


def save_cur(name, p, hotspot):
    # A 32 x 32 monochrome cursor: black and white pixels, the rest transparent.
    size = 32
    xor_rows, and_rows = b"", b""
    for y in reversed(range(size)):
        xor_bits = and_bits = 0
        for x in range(size):
            c = p[y][x] if y < len(p) and x < len(p[0]) else WHITE
            bit = 1 << (31 - x)
            if c == GREY:
                xor_bits |= bit  # white
            elif c != BLACK:
                and_bits |= bit  # transparent
        xor_rows += struct.pack(">I", xor_bits)
        and_rows += struct.pack(">I", and_bits)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack("<BBBBBBBB", 0, 0, 0, 0, 255, 255, 255, 0)
    image = info + palette + xor_rows + and_rows
    header = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", size, size, 2, 0, hotspot[0], hotspot[1], len(image), 22)
    with open(name, "wb") as f:
        f.write(header + entry + image)


def forbidden_pointer():
    # An arrow with a barred circle below its point (black outline, white inside).
    p = blank(32, 32)
    for y in range(12):
        for x in range(y + 1):
            p[y][x] = BLACK if x in (0, y) or y == 11 else GREY
    for y in range(12, 30):
        for x in range(12, 30):
            d = (x - 21) ** 2 + (y - 21) ** 2
            if 36 <= d <= 64 or (abs((x - 21) + (y - 21)) <= 1 and d < 36):
                p[y][x] = BLACK
    return p


def module(colour, plus=False, star=None):
    p = blank()
    rect(p, 3, 2, 10, 13, BLACK, colour)
    rect(p, 5, 4, 8, 6, BLACK, WHITE)
    if plus:
        line(p, [(13, y) for y in range(9, 16)] + [(x, 12) for x in range(10, 16)], GREEN)
    return p


def tick(colour=GREEN):
    p = blank()
    line(p, [(3, 8), (4, 9), (5, 10), (6, 11), (7, 10), (8, 9), (9, 8), (10, 7), (11, 6), (12, 5)], colour)
    line(p, [(3, 9), (4, 10), (5, 11), (6, 12), (7, 11), (8, 10), (9, 9), (10, 8), (11, 7), (12, 6)], colour)
    return p


def cross(colour=RED):
    p = blank()
    for i in range(3, 13):
        p[i][i] = p[i][15 - i] = colour
        p[i][i + 1 if i < 15 else i] = p[i][14 - i] = colour
    return p


def star(colour=BLUE):
    p = blank()
    for i in range(2, 14):
        p[8][i] = p[i][8] = colour
    for i in range(4, 12):
        p[i][i] = p[i][16 - i] = colour
    return p


def no_entry():
    p = blank()
    for y in range(16):
        for x in range(16):
            if (x - 7.5) ** 2 + (y - 7.5) ** 2 <= 42:
                p[y][x] = RED
    for x in range(4, 12):
        p[7][x] = p[8][x] = WHITE
    return p


def exclaim(p):
    line(p, [(14, y) for y in range(1, 7)] + [(14, 8)], RED)
    line(p, [(15, y) for y in range(1, 7)] + [(15, 8)], RED)
    return p


def face(colour=YELLOW):
    p = blank()
    for y in range(16):
        for x in range(16):
            if (x - 7.5) ** 2 + (y - 7.5) ** 2 <= 40:
                p[y][x] = colour
    line(p, [(5, 5), (10, 5), (5, 10), (6, 11), (7, 11), (8, 11), (9, 11), (10, 10)], BLACK)
    return p


def tree_picture():
    p = blank()
    rect(p, 1, 1, 5, 4, BLACK, YELLOW)
    line(p, [(3, y) for y in range(5, 13)] + [(x, 8) for x in range(4, 8)] + [(x, 12) for x in range(4, 8)], GREY)
    rect(p, 8, 6, 13, 9, BLACK, CYAN)
    rect(p, 8, 10, 13, 13, BLACK, CYAN)
    return p


def magnifier():
    p = blank()
    for y in range(16):
        for x in range(16):
            d = (x - 6) ** 2 + (y - 6) ** 2
            if 12 <= d <= 24:
                p[y][x] = BLACK
    line(p, [(10 + i, 10 + i) for i in range(5)] + [(11 + i, 10 + i) for i in range(4)], BLACK)
    return p


def document(colour=BLUE):
    p = blank()
    rect(p, 3, 1, 12, 14, BLACK, WHITE)
    for y in (4, 6, 8, 10):
        line(p, [(x, y) for x in range(5, 11)], colour)
    return p


def folder(colour=YELLOW):
    p = blank()
    rect(p, 1, 4, 14, 13, BLACK, colour)
    rect(p, 1, 2, 6, 4, BLACK, colour)
    return p


def camera():
    p = blank()
    rect(p, 1, 4, 14, 13, BLACK, GREY)
    for y in range(6, 12):
        for x in range(5, 11):
            if (x - 7.5) ** 2 + (y - 8.5) ** 2 <= 7:
                p[y][x] = CYAN
    rect(p, 10, 2, 13, 4, BLACK, GREY)
    return p


def strip(pictures):
    out = [[] for _ in range(16)]
    for pic in pictures:
        for y in range(16):
            out[y] += pic[y]
    return out


# Tab images of the selection pages.
save_bmp("tab_tree.bmp", tree_picture())                 # 26436
save_bmp("tab_direct.bmp", magnifier())                  # 26431
save_bmp("tab_access.bmp", module(BLUE, plus=True))      # 26432
save_bmp("tab_user.bmp", face(ORANGE))                   # 26433
save_bmp("tab_macro.bmp", folder(GREEN))                 # 26434
save_bmp("tab_caller.bmp", document(RED))                # 26447
# Icons of the reference list, in image-list order.
save_bmp("ref_main.bmp", module(BLUE))                   # 26400
save_bmp("ref_access.bmp", module(BLUE, plus=True))      # 26430
save_bmp("ref_face_module.bmp", face())                  # 26027
save_bmp("ref_red_access.bmp", module(RED, plus=True))   # 26449
save_bmp("ref_star.bmp", star())                         # 26415
save_bmp("ref_tick.bmp", tick())                         # 26419
save_bmp("ref_cross.bmp", cross())                       # 26418
save_bmp("ref_no_entry.bmp", no_entry())                 # 26424
save_bmp("ref_star_mark.bmp", exclaim(star()))           # 26444
save_bmp("ref_tick_mark.bmp", exclaim(tick()))           # 26445
save_bmp("ref_cross_mark.bmp", exclaim(cross()))         # 26446
# The document tree: catalogue, type, PDF, placeholder, other file, program.
save_bmp("doc_images.bmp", strip([folder(), folder(CYAN), document(RED), document(GREY), document(), module(GREY)]))
# Icons: the sheet, pictures, characteristics, technical documents.
save_ico("sheet.ico", tree_picture())                    # 26022
save_ico("pictures.ico", camera())                       # 26026
save_ico("characteristics.ico", document(GREEN))         # 26023
save_ico("techdoc.ico", document(RED))                   # 26042
# The accessory page's pointer over an accessory the rules forbid.
save_cur("no_access.cur", forbidden_pointer(), (0, 0))   # 26401
# The direct-search page's mode icons: a product, and a product with an
# accessory added.
save_ico("direct_product.ico", module(BLUE))             # 26016
save_ico("direct_accessory.ico", module(ORANGE, plus=True))  # 26017
