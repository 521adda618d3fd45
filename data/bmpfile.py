# The BMP writer shared by the scripts that draw the sample data's pictures
# (images/make_images.py, install/make_logo.py, install/pictures/make_pictures.py).
# A picture is a list of rows, top row first; a row holds (r, g, b) tuples, or
# colour-table indexes for an indexed file. Files are written bottom-up with
# rows padded to four bytes, 2835 pixels per metre (72 dpi), as the readers expect.
import struct

WHITE, BLACK, GREY = (255, 255, 255), (0, 0, 0), (128, 128, 128)


def canvas(w, h, colour=WHITE):
    return [[colour] * w for _ in range(h)]


def box(p, x0, y0, x1, y1, edge, fill=None):
    """A rectangle with its corners included: edge on the border, fill inside."""
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if x in (x0, x1) or y in (y0, y1):
                p[y][x] = edge
            elif fill:
                p[y][x] = fill


def _write(name, w, h, bits, colours, rows):
    offset = 54 + len(colours)
    header = b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, bits, 0, len(rows), 2835, 2835, 0, 0)
    with open(name, "wb") as f:
        f.write(header + info + colours + rows)


def save(name, p):
    """A 24-bit BMP."""
    h, w = len(p), len(p[0])
    pad = (4 - (w * 3) % 4) % 4
    rows = bytearray()
    for y in reversed(range(h)):
        for x in range(w):
            r, g, b = p[y][x]
            rows += bytes((b, g, r))
        rows += b"\0" * pad
    _write(name, w, h, 24, b"", rows)


def save_indexed(name, p, bits, table):
    """A BMP of `bits` bits per pixel whose colour table is `table`
    (2 ** bits entries, biClrUsed 0); pixels are table indexes."""
    h, w = len(p), len(p[0])
    stride = (bits * w + 31) // 32 * 4
    rows = bytearray()
    for y in reversed(range(h)):
        row, acc, used = bytearray(), 0, 0
        for x in range(w):
            acc = (acc << bits) | p[y][x]
            used += bits
            if used == 8:
                row.append(acc)
                acc, used = 0, 0
        if used:
            row.append(acc << (8 - used))
        rows += row + b"\0" * (stride - len(row))
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in table)
    _write(name, w, h, bits, colours, rows)
