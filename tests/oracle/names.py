#!/usr/bin/python3
"""Checks every record's name and number of choices, as the current edition's
lookup gives them, against gemmi, an independent library.

Usage:  python3 names.py <path-to-dump_names>

A record's name is a family letter (H for the trigonal and hexagonal groups,
whose rotations are the hexagonal set; C for all others), then the short
Hermann-Mauguin symbol of the group's standard setting as gemmi writes it,
with a screw axis's subscript after an underscore (2_1, 4_3, 6_5). The five
groups whose glide planes the Tables since 2002 call e are named so. A record
has the origin choices that gemmi's table lists for its number, and Pc its
three cell choices. The last line is "N passed, M failed".
"""

import re
import subprocess
import sys

try:
    import gemmi
except ImportError:
    print("gemmi is not importable; install Debian's python3-gemmi")
    sys.exit(77)

RECORDS = 230
# The double glide plane e: the older symbols gemmi keeps, and the Tables' own.
E_GLIDES = {39: "Aem2", 41: "Aea2", 64: "Cmce", 67: "Cmme", 68: "Ccce"}
SCREW = re.compile(r"^([2346])([1-5])")


def expected_name(number):
    group = gemmi.find_spacegroup_by_number(number)
    family = "H" if group.crystal_system_str() in ("trigonal", "hexagonal") else "C"
    lattice, *axes = group.hm.split()
    if group.crystal_system_str() == "monoclinic":
        axes = [a for a in axes if a != "1"]
    symbol = E_GLIDES.get(number) or lattice + "".join(SCREW.sub(r"\1_\2", a) for a in axes)
    return family + symbol


def expected_choices(number):
    if number == 7:
        return 3
    origins = {s.ext for s in gemmi.spacegroup_table() if s.number == number and s.ext in ("1", "2")}
    return max(1, len(origins))


def main():
    dump = subprocess.run([sys.argv[1]], capture_output=True, text=True)
    passed = failed = 0
    seen = set()
    for line in dump.stdout.splitlines():
        fields = line.split()
        if len(fields) != 3 or not fields[0].isdigit() or not fields[1].isdigit():
            print(f"FAIL unexpected output: {line}")
            failed += 1
            continue
        number, choices, name = int(fields[0]), int(fields[1]), fields[2]
        seen.add(number)
        want = (expected_name(number), expected_choices(number))
        if (name, choices) != want:
            print(f"FAIL {number}: {name} with {choices} choices, gemmi gives {want[0]} with {want[1]}")
            failed += 1
        else:
            passed += 1
    for number in sorted(set(range(1, RECORDS + 1)) - seen):
        print(f"FAIL {number}: not in the dump")
        failed += 1
    if dump.returncode != 0:
        print(f"FAIL dump_names exited with {dump.returncode}")
        failed += 1
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 and passed == RECORDS else 1


if __name__ == "__main__":
    sys.exit(main())
