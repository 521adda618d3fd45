#!/usr/bin/python3
"""Checks the sample tablet file against the sample catalogue and the
planner's catalogue tables file: every info string names an article of the
catalogue (provider and reference), every picture's bitmap was drawn, and
[TABLETTE] lists exactly the file's tablets.

    check_tablets.py TABLETS.ini CATALOGUE.db TOVRENCATALOG.ini BITMAP_FOLDER
"""
import configparser
import os
import sqlite3
import sys


def read_ini(path, encoding):
    parser = configparser.ConfigParser(interpolation=None, strict=False, delimiters=("=",),
                                       comment_prefixes=(";",))
    parser.optionxform = str
    with open(path, encoding=encoding) as f:
        parser.read_file(f)
    return parser


def main(tablets, catalogue, tables, bitmaps):
    errors = []
    db = sqlite3.connect(catalogue)
    articles = set(db.execute(
        "SELECT c.szProviderName, r.szRef FROM Ref r JOIN Catalog c ON c.nIdCat = r.nIdCat"))
    ini = read_ini(tablets, "cp1252")
    for section in ini.sections():
        for key, value in ini.items(section):
            if key.lower() == "param":
                continue
            fields = [f for f in value.split(";") if f]
            if len(fields) < 6:
                errors.append(f"[{section}] {key}: no info string")
                continue
            if (fields[1], fields[2]) not in articles:
                errors.append(f"[{section}] {key}: no article {fields[1]} {fields[2]} in the catalogue")
            if not os.path.isfile(os.path.join(bitmaps, fields[0])):
                errors.append(f"[{section}] {key}: no bitmap {fields[0]}")
    listed = [value.split(";")[1] for _, value in read_ini(tables, "cp1252").items("TABLETTE")]
    if sorted(listed) != sorted(ini.sections()):
        errors.append(f"[TABLETTE] lists {listed}, the tablet file has {ini.sections()}")
    for error in errors:
        print(error)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:5]))
