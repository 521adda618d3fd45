#!/usr/bin/python3
# Writes the damaged BMP files of the loader tests beside this script: each
# spoils one thing of an otherwise sound 4 x 2 picture. Run it again after
# changing a case.
import struct


def bmp(width=4, height=2, bits=24, compression=0, colours=0, table=0, off_shift=0, cut=0, key=b"BM"):
    stride = (bits * width + 31) // 32 * 4
    rows = b"\x80" * (stride * abs(height)) if abs(height) < 100 else b"\x80" * stride * 2
    offset = 54 + 4 * table + off_shift
    header = key + struct.pack("<IHHI", 54 + 4 * table + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, 0, 2835, 2835, colours, 0)
    data = header + info + bytes(4 * table) + rows
    return data[: len(data) - cut] if cut else data


cases = {
    "negative_height.bmp": bmp(height=-0x7FFFFFFF),
    "huge_colours.bmp": bmp(bits=8, colours=0x7FFFFFFF, table=2),
    "offset_past_end.bmp": bmp(off_shift=4096),
    "truncated_rows.bmp": bmp(cut=5),
    "short_header.bmp": bmp()[:30],
    "not_a_bitmap.bmp": bmp(key=b"PK"),
    "compressed.bmp": bmp(bits=8, compression=1, table=256),
}
for name, data in cases.items():
    with open(name, "wb") as f:
        f.write(data)
