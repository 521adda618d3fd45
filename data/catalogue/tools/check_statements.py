#!/usr/bin/python3
"""Prepares every statement of statements.sql on the sample databases.

Usage: check_statements.py DBLOAD CATALOGUE_DB ADMIN_DB STATEMENTS_SQL

statements.sql holds one statement a line, in sections opened by
"-- @database catalogue" and "-- @database admin". Each is prepared
(never run) through dbload --check, so the client's own dialect
translation (owner prefixes, index hints, STRING, ISNULL, MOD) applies.
The databases are copied first: preparing changes nothing, but the check
must never touch the built files.
"""
import os
import shutil
import subprocess
import sys
import tempfile


def main(argv):
    if len(argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    dbload, catalogue, admin, statements = argv[1:]
    failed = False
    with tempfile.TemporaryDirectory() as tmp:
        for section, db in (("catalogue", catalogue), ("admin", admin)):
            copy = os.path.join(tmp, section + ".db")
            shutil.copyfile(db, copy)
            run = subprocess.run([dbload, "--check", "--database", section, copy, statements],
                                 capture_output=True, text=True)
            sys.stdout.write("%s: %s" % (section, run.stdout))
            sys.stderr.write(run.stderr)
            failed = failed or run.returncode != 0
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
