#!/usr/bin/python3
# Draws the busbar dialogs' mounting pictures as 24-bit BMP files beside
# this script (busbar_<id>.bmp): a cabinet outline, the fixing (a mounting
# plate, or two carrier rails), the supports and three copper bars laid as
# the orientation, busbar mounting and bar mounting ask. The ids follow the
# busbar-set dialog's picture table; 26599 is the picture of any other
# combination, 26601..26605 those of the 0x04 system types on fixing 0, and
# 21938..21940 the busbar page's three mounting pictures. Run it again
# after changing a picture; the files are kept in the tree.
import struct

W, H = 120, 96
WHITE, BLACK, GREY, PLATE = (255, 255, 255), (0, 0, 0), (110, 110, 110), (215, 215, 200)
COPPER, DARK_COPPER, SUPPORT, RAIL = (220, 120, 40), (150, 70, 20), (60, 60, 70), (150, 150, 160)


def save(name, pixels):
    row = bytearray()
    for y in reversed(range(H)):  # bottom-up rows, each a multiple of 4 bytes
        for x in range(W):
            r, g, b = pixels[y][x]
            row += bytes((b, g, r))
        row += bytes((4 - (W * 3) % 4) % 4)
    size = 54 + len(row)
    header = b"BM" + struct.pack("<IHHI", size, 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(row), 2835, 2835, 0, 0)
    with open(name, "wb") as f:
        f.write(header + info + row)


def rect(p, x0, y0, x1, y1, colour):
    for y in range(max(0, y0), min(H, y1)):
        for x in range(max(0, x0), min(W, x1)):
            p[y][x] = colour


def frame(p, x0, y0, x1, y1, colour):
    rect(p, x0, y0, x1, y0 + 1, colour)
    rect(p, x0, y1 - 1, x1, y1, colour)
    rect(p, x0, y0, x0 + 1, y1, colour)
    rect(p, x1 - 1, y0, x1, y1, colour)


def bar(p, x0, y0, x1, y1):
    rect(p, x0, y0, x1, y1, COPPER)
    frame(p, x0, y0, x1, y1, DARK_COPPER)


def cabinet(fix):
    p = [[WHITE] * W for _ in range(H)]
    frame(p, 2, 2, W - 2, H - 2, BLACK)
    if fix == 0:
        rect(p, 8, 8, W - 8, H - 8, PLATE)
        frame(p, 8, 8, W - 8, H - 8, GREY)
    else:
        rect(p, 12, 6, 18, H - 6, RAIL)
        rect(p, W - 18, 6, W - 12, H - 6, RAIL)
    return p


def bars(p, orientation, busbar_mounting, bar_mounting):
    """Three bars across the cabinet: thick seen flat (bar mounting 0), thin
    on their edge (1), stepped down one after the other (2, slanted) or
    shifted every other one (3); busbar mounting 1 (width) draws them
    wider apart than 0 (depth)."""
    gap = 22 if busbar_mounting == 1 else 14
    thick = 8 if bar_mounting in (0, 2, 3) else 3
    for i in range(3):
        offset = i * gap
        shift = (i * 6 if bar_mounting == 2 else (6 if bar_mounting == 3 and i == 1 else 0))
        if orientation == 0:
            y = 24 + offset
            bar(p, 14 + shift, y, W - 14 - (12 - shift), y + thick)
        else:
            x = 30 + offset
            bar(p, x, 12 + shift, x + thick, H - 12 - (12 - shift))
    # The supports that hold the bars.
    if orientation == 0:
        for x in (26, W - 30):
            rect(p, x, 18, x + 4, 24 + 2 * gap + thick + 6, SUPPORT)
    else:
        for y in (20, H - 26):
            rect(p, 24, y, 30 + 2 * gap + thick + 6, y + 4, SUPPORT)


def picture(fix, orientation, busbar_mounting, bar_mounting):
    p = cabinet(fix)
    bars(p, orientation, busbar_mounting, bar_mounting)
    return p


# The dialog's table: fixing, orientation, busbar mounting -> ids of bar
# mountings 0..3.
TABLE = {
    (1, 0, 0): (26575, 26576, 26574, 26573),
    (1, 0, 1): (26531, 26570, 26571, 26572),
    (1, 1, 0): (26583, 26584, 26582, 26597),
    (1, 1, 1): (26579, 26580, 26578, 26577),
    (0, 0, 0): (26532, 26533, 26598, 26581),
    (0, 0, 1): (26594, 26595, 26593, 26592),
    (0, 1, 0): (26590, 26591, 26589, 26596),
    (0, 1, 1): (26587, 26588, 26586, 26585),
}
for (fix, orientation, mounting), ids in TABLE.items():
    for bar_mounting, ident in enumerate(ids):
        save("busbar_%d.bmp" % ident, picture(fix, orientation, mounting, bar_mounting))


# Any other combination: the empty cabinet with a cross.
other = cabinet(0)
for i in range(20, 76):
    for d in (0, 1):
        other[i][i + 12 + d] = GREY
        other[i][W - 13 - i - d] = GREY
save("busbar_26599.bmp", other)


# The 0x04 system types on fixing 0: rails in a DIN cabinet (26602, 26604
# upright), in the cabinet (26605), and the ZKT bars (26601).
def din(orientation, zkt=False, housed=False):
    p = cabinet(0)
    if housed:
        frame(p, 16, 14, W - 16, H - 14, BLACK)
    for k in range(2):
        if orientation == 0:
            rect(p, 12, 20 + k * 40, W - 12, 26 + k * 40, RAIL)
        else:
            rect(p, 30 + k * 50, 10, 36 + k * 50, H - 10, RAIL)
    bars(p, orientation, 0, 1 if zkt else 0)
    return p


save("busbar_26602.bmp", din(0))
save("busbar_26604.bmp", din(1))
save("busbar_26605.bmp", din(0, housed=True))
save("busbar_26601.bmp", din(0, zkt=True))

# The busbar page: busbars in the depth, in the width flat, in the width
# on their edge.
save("busbar_21938.bmp", picture(1, 1, 0, 0))
save("busbar_21939.bmp", picture(1, 0, 1, 0))
save("busbar_21940.bmp", picture(1, 0, 1, 1))
