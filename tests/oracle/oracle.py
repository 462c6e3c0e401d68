#!/usr/bin/python3
"""Checks every setting of the catalogue against gemmi, an independent library.

Usage:  /usr/bin/python3 oracle.py <path-to-dump_settings>

dump_settings prints each setting as the library ships it, closed at compile
time. Here the centring translations of its lattice type are added and the
result must equal gemmi's general position of the same setting, as a set of
operations modulo integer translations. Each mismatch names the setting and
the operations that differ; the last line is "N passed, M failed".
"""

import subprocess
import sys
from fractions import Fraction as Q

try:
    import gemmi
except ImportError:
    print("gemmi is not importable; install Debian's python3-gemmi")
    sys.exit(77)

SETTINGS = 256
TWELFTHS = 12  # the dump gives every translation component in twelfths
TWO_CHOICE_RECORDS = {48, 50, 59, 68, 70, 85, 86, 88, 125, 126, 129, 130, 133, 134, 137, 138,
                      141, 142, 201, 203, 222, 224, 227, 228}
PC_SETTINGS = ("P 1 c 1", "P 1 n 1", "P 1 a 1")  # cell choices 1, 2, 3

HALF, THIRD = Q(1, 2), Q(1, 3)
# Centring translations that the lattice builder adds, by lattice type.
CENTRING = {
    -1: [(2 * THIRD, THIRD, THIRD), (THIRD, 2 * THIRD, 2 * THIRD)],
    0: [],
    1: [],
    2: [(0, HALF, HALF), (HALF, 0, HALF), (HALF, HALF, 0)],
    3: [(HALF, HALF, HALF)],
    4: [(HALF, HALF, 0)],
    5: [(HALF, 0, HALF)],
    6: [(0, HALF, HALF)],
}


def expected_choices(number):
    return 3 if number == 7 else 2 if number in TWO_CHOICE_RECORDS else 1


def gemmi_setting(number, choice, lattice_type):
    """Origin choices by ':1'/':2', rhombohedral groups on hexagonal axes, the
    monoclinic groups with unique axis b and cell choice 1 (gemmi's default)."""
    if number == 7:
        return gemmi.SpaceGroup(PC_SETTINGS[choice - 1])
    default = gemmi.find_spacegroup_by_number(number)
    if number in TWO_CHOICE_RECORDS:
        return gemmi.SpaceGroup(f"{default.hm}:{choice}")
    if lattice_type == -1:
        return gemmi.SpaceGroup(f"{default.hm}:H")
    return default


def wrap(t):
    return tuple(Q(x) % 1 for x in t)


def triplet(op):
    m, t = op
    parts = []
    for r in range(3):
        s = ""
        for c, axis in enumerate("xyz"):
            v = m[3 * r + c]
            if v:
                s += ("-" if v < 0 else "+" if s else "") + axis
        if t[r]:
            s += "+" + str(t[r])
        parts.append(s)
    return ",".join(parts)


def gemmi_operations(group):
    den = gemmi.Op.DEN
    return {(tuple(v // den for row in op.rot for v in row), wrap(Q(v, den) for v in op.tran))
            for op in group.operations()}


def parse(line):
    """(number, choice, lattice type, count, [(index, matrix, translation)])."""
    head, *groups = line.split(" | ")
    number, choice, lattice_type, count = (int(v) for v in head.split())
    members = []
    for group in groups:
        fields = [int(v) for v in group.split()]
        translation = tuple(Q(v, TWELFTHS) for v in fields[10:13])
        members.append((fields[0], tuple(fields[1:10]), translation))
    return number, choice, lattice_type, count, members


def check(number, choice, lattice_type, count, members):
    """Returns the list of complaints about one setting; empty when it matches."""
    if count != len(members):
        return [f"count {count} for {len(members)} members"]
    if lattice_type not in CENTRING:
        return [f"lattice type {lattice_type}"]
    group = gemmi_setting(number, choice, lattice_type)
    complaints = []
    if group.number != number:
        complaints.append(f"gemmi setting is group {group.number}")
    if not members or members[0][0] != 0 or members[0][2] != (0, 0, 0):
        complaints.append("identity missing or translated")
    indices = [index for index, _, _ in members]
    if indices != sorted(set(indices)):
        complaints.append(f"member indices not ascending: {indices}")
    for _, _, t in members:
        if any(not 0 <= x < 1 for x in t):
            complaints.append(f"translation {t} outside [0, 1)")
    shifts = [(0, 0, 0)] + CENTRING[lattice_type]
    ours = {}
    for _, m, t in members:
        for c in shifts:
            op = (m, wrap(a + b for a, b in zip(t, c)))
            ours[op] = ours.get(op, 0) + 1
    theirs = gemmi_operations(group)
    complaints += [f"duplicate {triplet(op)}" for op, k in ours.items() if k > 1]
    complaints += [f"missing {triplet(op)}" for op in sorted(theirs - ours.keys())]
    complaints += [f"unexpected {triplet(op)}" for op in sorted(ours.keys() - theirs)]
    return complaints


def main():
    dump = subprocess.run([sys.argv[1]], capture_output=True, text=True)
    passed = failed = 0
    seen = set()
    wanted = {(n, c) for n in range(1, 231) for c in range(1, expected_choices(n) + 1)}
    assert len(wanted) == SETTINGS
    for line in dump.stdout.splitlines():
        if not line[:1].isdigit():
            print(f"FAIL unexpected output: {line}")
            failed += 1
            continue
        number, choice, lattice_type, count, members = parse(line)
        if (number, choice) in seen:
            print(f"FAIL {number} choice {choice}: dumped twice")
            failed += 1
        seen.add((number, choice))
        if (number, choice) not in wanted:
            continue  # reported below
        complaints = check(number, choice, lattice_type, count, members)
        if complaints:
            symbol = gemmi_setting(number, choice, lattice_type).xhm() if lattice_type in CENTRING else "?"
            print(f"FAIL {number} choice {choice} (gemmi '{symbol}'): " + "; ".join(complaints))
            failed += 1
        else:
            passed += 1
    for number, choice in sorted(wanted - seen):
        print(f"FAIL {number} choice {choice}: not in the dump")
        failed += 1
    for number, choice in sorted(seen - wanted):
        print(f"FAIL {number} choice {choice}: a setting the catalogue should not have")
        failed += 1
    if dump.returncode != 0:
        print(f"FAIL dump_settings exited with {dump.returncode}")
        failed += 1
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 and passed == SETTINGS else 1


if __name__ == "__main__":
    sys.exit(main())
