#!/usr/bin/python3
"""The reference settings against spglib and gemmi, read here at test time.

Usage:  /usr/bin/python3 hall_oracle.py <path-to-hall_probe>

For each of spglib's 530 Hall settings:
  * the record: its operations are spglib's, one per rotation (the first in
    spglib's list), in spglib's order, and with the centring translations of
    its lattice type they give spglib's whole list as a set; the code is
    shared by exactly the settings with the same set, and is 1000 + the lowest
    of their Hall numbers unless it is a catalogue choice (1 to 3);
  * names: spglib's Hall symbol and gemmi's hm, xhm(), short_name() and hall
    of every entry of gemmi.spacegroup_table() resolve to the setting with
    the entry's operations (for hm and short_name, which carry no suffix:
    origin choice 1, and the axes that the rhombohedral flag says, except
    where gemmi's short name begins with H for hexagonal axes); an entry
    whose operations are none of the 530 resolves to nothing;
  * operation lists: spglib's whole list, shuffled, matches the setting's
    code, and so does the list of coset representatives completed with the
    centring of the Hall symbol's lattice letter; the representatives alone
    of a centred setting match only the primitive setting with just those
    operations, if there is one (C c's are P c's); no list without the
    identity matches.
The last line is "N passed, M failed".
"""

import pathlib
import random
import subprocess
import sys

try:
    import gemmi
    import spglib
except ImportError as e:
    print(f"{e.name} is not importable; install Debian's python3-{e.name}")
    sys.exit(77)

# The generator's readings of the two libraries (twelfths, operation sets) and
# its centring table; the rotation numbering is read afresh below.
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
from hall_table import CENTRING, gemmi_set, twelfths  # noqa: E402

HALL_COUNT = 530
CODE_BASE = 1000
TWELFTHS = 12


def rotation_sets():
    """The library's two sets by index, read from gemmi's parser of triplets so
    that the numbering is checked against a second reading."""
    cubic = ["x,y,z", "x,-y,-z", "-x,y,-z", "-x,-y,z", "z,x,y", "-z,x,-y", "-z,-x,y", "z,-x,-y",
             "y,z,x", "y,-z,-x", "-y,z,-x", "-y,-z,x", "y,x,-z", "-y,-x,-z", "z,-y,x", "-x,z,y",
             "-z,-y,-x", "-x,-z,-y", "x,-z,y", "z,y,-x", "-y,x,z", "x,z,-y", "-z,y,x", "y,-x,z"]
    hexagonal = ["x,y,z", "x-y,x,z", "-y,x-y,z", "-x,-y,z", "-x+y,-x,z", "y,-x+y,z",
                 "-x+y,y,-z", "-y,-x,-z", "x,x-y,-z", "x-y,-y,-z", "y,x,-z", "-x,-x+y,-z"]

    def matrices(triplets):
        proper = [tuple(v // gemmi.Op.DEN for row in gemmi.Op(t).rot for v in row) for t in triplets]
        return proper + [tuple(-v for v in m) for m in proper]

    return {"C": matrices(cubic), "H": matrices(hexagonal)}


SETS = rotation_sets()


class Probe:
    def __init__(self, path):
        self.path = path

    def ask(self, questions):
        out = subprocess.run([self.path], input="\n".join(questions) + "\n", capture_output=True, text=True,
                             check=True).stdout.splitlines()
        assert len(out) == len(questions), (len(out), len(questions))
        return out


def operation_text(ops):
    return " ".join(" ".join(str(v) for v in m + t) for m, t in ops)


def main():
    probe = Probe(sys.argv[1])
    passed = failed = 0
    failures = []

    def check(ok, message):
        nonlocal passed, failed
        if ok:
            passed += 1
        else:
            failed += 1
            failures.append(message)

    # spglib's settings
    reference = {}
    for h in range(1, HALL_COUNT + 1):
        kind = spglib.get_spacegroup_type(h)
        sym = spglib.get_symmetry_from_database(h)
        listed = [(tuple(int(v) for v in r.flatten()), twelfths(t))
                  for r, t in zip(sym["rotations"], sym["translations"])]
        first = {}
        for m, t in listed:
            first.setdefault(m, t)
        reference[h] = {"kind": kind, "listed": listed, "full": frozenset(listed),
                        "cosets": list(first.items())}

    # The records as the library holds them.
    records = {}
    for h, line in zip(range(1, HALL_COUNT + 1), probe.ask([f"record {h}" for h in range(1, HALL_COUNT + 1)])):
        v = [int(x) for x in line.split()]
        group, code, lattice, count = v[:4]
        family = "C" if lattice > 0 else "H"
        ops = [(SETS[family][v[4 + 4 * i]], tuple(v[5 + 4 * i:8 + 4 * i])) for i in range(count)]
        full = frozenset((m, tuple((t[a] + s[a]) % TWELFTHS for a in range(3)))
                         for m, t in ops for s in [(0, 0, 0)] + CENTRING[lattice])
        records[h] = {"group": group, "code": code, "ops": ops, "full": full}
        ref = reference[h]
        check(group == ref["kind"]["number"], f"Hall {h}: group {group}")
        check(ops == ref["cosets"], f"Hall {h}: operations differ from spglib's in set or order")
        check(full == ref["full"] and len(full) == len(ref["listed"]),
              f"Hall {h}: with its centring, not spglib's general position")

    by_set = {}
    for h in range(1, HALL_COUNT + 1):
        by_set.setdefault(reference[h]["full"], []).append(h)
    for h, r in records.items():
        same = by_set[reference[h]["full"]]
        check(all(records[o]["code"] == r["code"] for o in same), f"Hall {h}: settings of one set differ in code")
        others = {records[o]["code"] for o in range(1, HALL_COUNT + 1) if reference[o]["full"] != reference[h]["full"]
                  and records[o]["group"] == r["group"]}
        check(r["code"] not in others, f"Hall {h}: code {r['code']} shared with another operation set")
        check(1 <= r["code"] <= 3 or r["code"] == CODE_BASE + same[0], f"Hall {h}: code {r['code']}")

    def expected_for(full):
        hs = by_set.get(full)
        return "0 0 0" if hs is None else f"{hs[0]} {records[hs[0]]['group']} {records[hs[0]]['code']}"

    def same_setting(answer, full):
        """The answer names the setting with this operation set, or nothing
        when no setting has it (or full is None)."""
        want = expected_for(full) if full is not None else "0 0 0"
        got = answer.split()
        return got[1:] == want.split()[1:] and (got[0] == "0") == (want.split()[0] == "0")

    # Names: spglib's Hall symbols, and every entry of gemmi's table.
    questions, wanted, labels = [], [], []
    for h in range(1, HALL_COUNT + 1):
        questions.append(f"hall {reference[h]['kind']['hall_symbol']}")
        wanted.append(reference[h]["full"])
        labels.append(f"Hall {h} symbol {reference[h]['kind']['hall_symbol']!r}")
    table = list(gemmi.spacegroup_table())
    sets = [gemmi_set(g.operations()) for g in table]
    for g, full in zip(table, sets):
        ext = "" if g.ext in ("", "\x00") else g.ext
        own = full if full in by_set else None
        # hm and short_name carry no suffix: origin choice 1, axes by the flag.
        default = {}
        for axes in (0, 1):
            if ext in ("1", "2"):
                default[axes] = gemmi_set(gemmi.SpaceGroup(g.hm + ":1").operations())
            elif ext in ("H", "R"):
                default[axes] = gemmi_set(gemmi.SpaceGroup(g.hm + (":R" if axes else ":H")).operations())
            else:
                default[axes] = own
        short = g.short_name()
        for axes in (0, 1):
            # gemmi's short name of a setting on hexagonal axes begins with H.
            short_wanted = own if short.startswith("H") else default[axes]
            for what, text, full_wanted in (("hm", g.hm, default[axes]), ("xhm", g.xhm(), own),
                                             ("short", short, short_wanted)):
                questions.append(f"hm {axes} {text}")
                wanted.append(full_wanted)
                labels.append(f"gemmi {g.xhm()!r} {what} {text!r} axes {axes}")
        questions.append(f"hall {g.hall}")
        wanted.append(own)
        labels.append(f"gemmi {g.xhm()!r} hall {g.hall!r}")
    beyond = sum(1 for full in sets if full not in by_set)
    for answer, full, label in zip(probe.ask(questions), wanted, labels):
        check(same_setting(answer, full), f"{label}: {answer}")

    # Operation lists.
    rng = random.Random(11)
    questions, wanted, labels = [], [], []
    for h in range(1, HALL_COUNT + 1):
        ref = reference[h]
        listed = list(ref["listed"])
        rng.shuffle(listed)
        questions.append(f"ops {len(listed)} {operation_text(listed)}")
        wanted.append(ref["full"])
        labels.append(f"Hall {h}: whole list")
        letter = ref["kind"]["hall_symbol"].lstrip("-")[0]
        cosets = ref["cosets"]
        questions.append(f"cosets {letter} {len(cosets)} {operation_text(cosets)}")
        wanted.append(ref["full"])
        labels.append(f"Hall {h}: coset representatives with {letter}")
        if letter != "P":
            # Alone they are the list of whichever primitive setting has just
            # these operations (C c's are P c's), if any: the reader must
            # complete them before matching.
            questions.append(f"ops {len(cosets)} {operation_text(cosets)}")
            wanted.append(frozenset(cosets))
            labels.append(f"Hall {h}: coset representatives alone")
        # Without the identity no list is a group, whatever else it holds.
        fewer = [op for op in listed if op != ((1, 0, 0, 0, 1, 0, 0, 0, 1), (0, 0, 0))]
        questions.append(f"ops {len(fewer)} {operation_text(fewer)}")
        wanted.append(None)
        labels.append(f"Hall {h}: whole list less the identity")
    for answer, full, label in zip(probe.ask(questions), wanted, labels):
        check(same_setting(answer, full), f"{label}: {answer}")

    for message in failures[:40]:
        print(message)
    print(f"{len(table)} gemmi entries, {beyond} beyond the 530")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
