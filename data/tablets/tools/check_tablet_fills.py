#!/usr/bin/python3
"""Checks that the sample tablets' pictures show their symbols' fills, as the
worksheet draws them: for every picture whose symbol fills anything (a
`fill=` of its drawing, or a compound shape that fills: device, rail,
plate, support), some of its pixels have one of those fill colours.

    check_tablet_fills.py TABLETS.ini SYMBOL_FOLDER BITMAP_FOLDER
"""
import configparser
import glob
import os
import struct
import sys

# The fills of the compound shapes (data/symbols/tools/Shapes.cpp), given
# as the option that replaces the first one when the drawing names it.
SHAPE_FILLS = {
    "device": ("body", ["F4F4EE", "D6D6D6", "FFFFFF", "FFF8C8"]),
    "rail": (None, ["C4C4C4"]),
    "plate": ("fill", ["DCE4EC"]),
    "support": ("fill", ["4A4A52", "C87533"]),
}
# The pens the shapes draw with: a colour a pen may give is no proof of a fill.
SHAPE_PENS = {"000000", "A0A0A0", "808080", "606060", "404040", "909090", "202020", "707070", "6A6A6A",
              "5A6A7A", "6A7A8A", "8B4513"}


def options(words):
    return dict(w.split("=", 1) for w in words if "=" in w)


def symbol_fills(folder):
    """The fill colours of each symbol of the sources, without its pens."""
    fills, pens, current = {}, {}, None
    for path in sorted(glob.glob(os.path.join(folder, "*.sym"))):
        with open(path, encoding="utf-8") as f:
            for line in f:
                words = line.split("#", 1)[0].split()
                if not words:
                    continue
                if words[0] == "symbol":
                    current = words[1]
                    fills[current], pens[current] = set(), set(SHAPE_PENS)
                elif words[0] == "end":
                    current = None
                elif words[0] == "draw" and current:
                    shape, o = words[1], options(words[2:])
                    if "pen" in o:
                        pens[current].add(o["pen"].upper())
                    if shape in SHAPE_FILLS:
                        key, colours = SHAPE_FILLS[shape]
                        colours = list(colours)
                        if key and key in o:
                            colours[0] = o[key]
                        fills[current].update(c.upper() for c in colours)
                    elif "fill" in o:
                        fills[current].add(o["fill"].upper())
    return {name: colours - pens[name] for name, colours in fills.items()}


def bmp_colours(path):
    """How many pixels of each colour (RRGGBB) a 24-bit BMP holds."""
    with open(path, "rb") as f:
        data = f.read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    if bits != 24:
        raise ValueError(f"{path}: {bits} bits, not 24")
    stride = (width * 3 + 3) // 4 * 4
    counts = {}
    for row in range(abs(height)):
        start = offset + row * stride
        for x in range(width):
            b, g, r = data[start + 3 * x:start + 3 * x + 3]
            key = f"{r:02X}{g:02X}{b:02X}"
            counts[key] = counts.get(key, 0) + 1
    return counts


def main(tablets, symbols, bitmaps):
    fills = symbol_fills(symbols)
    parser = configparser.ConfigParser(interpolation=None, strict=False, delimiters=("=",),
                                       comment_prefixes=(";",))
    parser.optionxform = str
    with open(tablets, encoding="cp1252") as f:
        parser.read_file(f)
    errors, checked = [], 0
    for section in parser.sections():
        for key, value in parser.items(section):
            if key.lower() == "param":
                continue
            fields = [f for f in value.split(";") if f]
            wanted = fills.get(fields[3], set())
            if not wanted:
                continue
            counts = bmp_colours(os.path.join(bitmaps, fields[0]))
            shown = sum(counts.get(c, 0) for c in wanted)
            checked += 1
            if shown < 6:
                errors.append(f"[{section}] {key} {fields[0]}: {shown} pixels of the fills "
                              f"{sorted(wanted)} of {fields[3]}")
    if checked == 0:
        errors.append("no picture of a symbol that fills anything")
    for error in errors:
        print(error)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
