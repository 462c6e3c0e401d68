#!/usr/bin/python3
"""Every setting of the Hall list, expanded by its code, against spglib.

Usage:  /usr/bin/python3 expansion_oracle.py <path-to-expand_dump>

expand_dump expands one generic point through makeLattice with each Hall
number's setting code (a catalogue choice, or 1000 + h). Its images must be
exactly the general position of spglib's operations for that Hall number, as
a set (wrapped into [0, 1)); for a code 1000 + h also in the expansion's
order: one operation per rotation, the first with that rotation in spglib's
list, in that list's order, each with spglib's translation, then the same
again for each centring translation of the setting (the translations of
spglib's list that go with the identity, in the library's order of centring
copies). The last line is "N passed, M failed".
"""

import math
import subprocess
import sys

try:
    import spglib
except ImportError:
    print("spglib is not importable; install Debian's python3-spglib")
    sys.exit(77)

POINT = (0.1127, 0.2381, 0.3659)
TOLERANCE = 1e-9
# The library's centring copies, in the order it makes them (twelfths).
CENTRINGS = [
    [(8, 4, 4), (4, 8, 8)],             # R on hexagonal axes
    [(0, 6, 6), (6, 0, 6), (6, 6, 0)],  # F
    [(6, 6, 6)],                        # I
    [(6, 6, 0)], [(6, 0, 6)], [(0, 6, 6)],  # C, B, A
]


def wrap(v):
    w = v - math.floor(v)
    return 0.0 if w >= 1.0 else w


def image(rotation, translation, point):
    return tuple(wrap(sum(rotation[i][k] * point[k] for k in range(3)) + translation[i]) for i in range(3))


def close(a, b):
    return all(min(abs(x - y), 1 - abs(x - y)) < TOLERANCE for x, y in zip(a, b))


def centring_of(translations, rotations):
    """The identity's translations besides zero, as twelfths, in the library's order."""
    found = set()
    for r, t in zip(rotations, translations):
        if (r == [[1, 0, 0], [0, 1, 0], [0, 0, 1]]).all():
            twelfths = tuple(round(12 * (x % 1)) % 12 for x in t)
            if twelfths != (0, 0, 0):
                found.add(twelfths)
    for block in CENTRINGS:
        if set(block) == found:
            return [tuple(c / 12 for c in shift) for shift in block]
    if found:
        raise ValueError(f"centring {sorted(found)} is none of the library's")
    return []


def expected_order(rotations, translations):
    firsts = []
    seen = []
    for r, t in zip(rotations, translations):
        key = tuple(r.flatten())
        if key not in seen:
            seen.append(key)
            firsts.append((r, t))
    blocks = [(0.0, 0.0, 0.0)] + centring_of(translations, rotations)
    return [image(r, [t[i] + c[i] for i in range(3)], POINT) for c in blocks for r, t in firsts]


def main():
    dump = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout.splitlines()
    passed = failed = 0
    for line in dump:
        fields = line.split()
        hall, group, code, count = (int(f) for f in fields[:4])
        values = [float(v) for v in fields[4:]]
        ours = [tuple(values[3 * i:3 * i + 3]) for i in range(count)] if count >= 0 else None
        reference = spglib.get_symmetry_from_database(hall)
        rotations, translations = reference["rotations"], reference["translations"]
        theirs = {image(r, t, POINT) for r, t in zip(rotations, translations)}
        problems = []
        if ours is None:
            problems.append("refused")
        else:
            if len(ours) != len(theirs) or any(not any(close(o, t) for t in theirs) for o in ours):
                problems.append(f"{len(ours)} images, not spglib's general position of {len(theirs)}")
            if code > 1000:
                order = expected_order(rotations, translations)
                if len(order) != len(ours) or not all(close(a, b) for a, b in zip(ours, order)):
                    problems.append("images not in the order or with the translations of spglib's list")
            if group != spglib.get_spacegroup_type(hall)["number"]:
                problems.append(f"group {group}")
        if problems:
            failed += 1
            print(f"Hall {hall} (group {group}, code {code}): " + "; ".join(problems))
        else:
            passed += 1
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 and passed == 530 else 1


if __name__ == "__main__":
    sys.exit(main())
