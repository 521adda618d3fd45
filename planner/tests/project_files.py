"""A saved project read from its bytes, as a reader outside the planner
would: the drawing part's blocks skipped, the header's four integers, then
the classes (name and schema) the archive names where each first occurs;
and the bill of materials' ".txt" beside it read by the csv module."""
import csv
import struct
import sys
from pathlib import Path

NEW_CLASS = 0xFFFF


def skip_drawing(data):
    """The drawing part: 13 blocks, each a 32-bit size and its bytes (the
    first is the 2640-byte header), then the pictures the header counts;
    the sample projects hold none."""
    at = 0
    for _ in range(13):
        (size,) = struct.unpack_from("<I", data, at)
        at += 4 + size
    return at


def classes(data, at):
    """Each class as the archive introduces it: 0xFFFF, the schema, the
    name's length and the name; the records between are skipped by
    looking for the next introduction."""
    found = []
    while at + 6 <= len(data):
        tag, schema, length = struct.unpack_from("<HHH", data, at)
        name = data[at + 6:at + 6 + length]
        if tag == NEW_CLASS and 0 < length < 64 and name[:1] == b"C" and name.isalnum():
            found.append((name.decode("ascii"), schema))
            at += 6 + length
        else:
            at += 1
    return found


def main(qtv):
    data = Path(qtv).read_bytes()
    at = skip_drawing(data)
    version, family, system, hs = struct.unpack_from("<iiii", data, at)
    assert version == -6, version
    found = classes(data, at + 16)
    for name, schema in found:
        print(f"{name} {schema}")
    assert found[0] == ("CSymbolWorksheet", 2), found
    assert all(schema == 2 for name, schema in found if name.startswith("CSymbol")), found
    print(f"version={version} family={family} system={system} hs={hs}")
    with open(Path(qtv).with_suffix(".txt"), newline="", encoding="cp1252") as text:
        rows = list(csv.reader(text, delimiter="\t"))
    assert rows[0] == ["Version5.0"], rows[0]
    assert len(rows) > 1 and all(len(row) == 8 for row in rows[1:]), rows
    for row in rows[1:]:
        float(row[7])
    print(f"lines={len(rows) - 1}")


if __name__ == "__main__":
    main(sys.argv[1])
