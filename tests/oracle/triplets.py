#!/usr/bin/python3
"""Checks that the shipped settings carry the International Tables' triplets.

Usage:  /usr/bin/python3 triplets.py <path-to-dump_settings>

Within each atom's images the order follows the translation that each
rotation carries, and for a centred lattice that is a choice among
translations that differ by a centring vector. The Tables make that choice in
their (0,0,0)+ list; tools/tables_triplets.py reads it from Debian's
libccp4-data. Here, for every setting of the dump (the closed settings as the
library ships them):

  * a setting written by the generator script's rule carries the Tables'
    translation on every member;
  * a record given byte by byte carries it on every generator (its other
    members are what its closure makes of them, which may be another
    translation of the same coset).

The last line is "N passed, M failed".
"""

import pathlib
import subprocess
import sys
from fractions import Fraction as Q

TOOLS = pathlib.Path(__file__).resolve().parents[2] / "tools"
sys.path.insert(0, str(TOOLS))
sys.dont_write_bytecode = True  # leave no cache in the source tree

try:
    import tables_triplets
    from generator_table import VERBATIM, matrices, triplet
except ImportError as missing:
    print(f"{missing}; install Debian's python3-gemmi")
    sys.exit(77)
if not tables_triplets.SYMOP_LIB.exists() or not tables_triplets.SYMINFO_LIB.exists():
    print(f"{tables_triplets.CCP4_DIR} lacks symop.lib or syminfo.lib; install Debian's libccp4-data")
    sys.exit(77)

SETTINGS = 256
TWELFTHS = 12  # the dump gives every translation component in twelfths


def parse(line):
    """(number, choice, lattice type, {rotation: translation})."""
    head, *groups = line.split(" | ")
    number, choice, lattice_type, _ = (int(v) for v in head.split())
    members = {}
    for group in groups:
        fields = [int(v) for v in group.split()]
        members[tuple(fields[1:10])] = tuple(Q(v, TWELFTHS) for v in fields[10:13])
    return number, choice, lattice_type, members


def complaints_of(number, choice, lattice_type, members):
    tables = tables_triplets.tables_translations(number, choice)
    if set(members) != set(tables):
        return [f"rotations {len(members)}, the Tables list {len(tables)}"]
    if number in VERBATIM:
        family = "C" if lattice_type > 0 else "H"
        checked = [matrices(family)[index] for index, *_ in VERBATIM[number][choice - 1]]
    else:
        checked = list(members)
    return [f"{triplet(m, members[m])}, the Tables {triplet(m, tables[m])}"
            for m in checked if members[m] != tables[m]]


def main():
    dump = subprocess.run([sys.argv[1]], capture_output=True, text=True, check=True)
    passed = failed = 0
    for line in dump.stdout.splitlines():
        number, choice, lattice_type, members = parse(line)
        complaints = complaints_of(number, choice, lattice_type, members)
        if complaints:
            kind = "given byte by byte" if number in VERBATIM else "rule-written"
            print(f"FAIL {number} choice {choice} ({kind}): " + "; ".join(complaints))
            failed += 1
        else:
            passed += 1
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 and passed == SETTINGS else 1


if __name__ == "__main__":
    sys.exit(main())
