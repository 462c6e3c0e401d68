#!/usr/bin/python3
"""Every file of the CIF corpus read by the legacy edition (readCIF, then
makeLatticeC) and by gemmi, compared.

What gemmi gives for a file is taken at test time: its cell, its sites, the
unit-cell sites it generates, and the file's own symmetry operations (parsed
by gemmi), which tell the setting of the 530 of the Hall list (spglib's) the
file is in, if any; else its Hall or H-M symbol does. Where the
two readings legitimately differ, the line says why; any other difference
fails the test.
"""
import argparse
import csv
import math
import os
import subprocess
import sys
from fractions import Fraction as Q

try:
    import gemmi
    import spglib
except ImportError as e:
    print(f"{e.name} is not importable; install Debian's python3-{e.name}")
    sys.exit(77)

TWO_CHOICES = {48, 50, 59, 68, 70, 85, 86, 88, 125, 126, 129, 130, 133, 134, 137, 138,
               141, 142, 201, 203, 222, 224, 227, 228}
RHOMBOHEDRAL = {146, 148, 155, 160, 161, 166, 167}
OP_TAGS = ("_symmetry_equiv_pos_as_xyz", "_space_group_symop_operation_xyz")


def catalogue_group(number, choice):
    """The gemmi space group of one catalogue setting."""
    if number == 7:
        return gemmi.SpaceGroup(("P 1 c 1", "P 1 n 1", "P 1 a 1")[choice - 1])
    default = gemmi.find_spacegroup_by_number(number)
    if number in TWO_CHOICES:
        return gemmi.SpaceGroup(f"{default.hm}:{choice}")
    if number in RHOMBOHEDRAL:
        return gemmi.SpaceGroup(f"{default.hm}:H")
    return default


def op_set(ops):
    den = gemmi.Op.DEN
    return frozenset((tuple(v for row in op.rot for v in row), tuple(Q(v, den) % 1 for v in op.tran))
                     for op in ops)


CATALOGUE = {}
for n in range(1, 231):
    for c in range(1, (3 if n == 7 else 2 if n in TWO_CHOICES else 1) + 1):
        CATALOGUE.setdefault(op_set(catalogue_group(n, c).operations()), (n, c))


# Every setting of the Hall list (spglib's numbering) by its operation set:
# its catalogue setting where the catalogue holds the set, else the code
# 1000 + the lowest Hall number with the set.
SETTINGS = {}
for h in range(1, 531):
    d = spglib.get_symmetry_from_database(h)
    ops = frozenset((tuple(int(v) * gemmi.Op.DEN for v in r.flatten()), tuple(Q(round(12 * t), 12) % 1 for t in tr))
                    for r, tr in zip(d["rotations"], d["translations"]))
    number = spglib.get_spacegroup_type(h)["number"]
    SETTINGS.setdefault(ops, CATALOGUE.get(ops, (number, 1000 + h)))


def setting_of_group(sg):
    return None if sg is None else SETTINGS.get(op_set(sg.operations()))


def setting_of_symbols(block, lengths, angles):
    """The setting that the block's Hall symbol, else its H-M symbol, names."""
    for tag in ("_space_group_name_Hall", "_symmetry_space_group_name_Hall"):
        value = block.find_value(tag)
        if value is not None and value not in "?.":
            try:
                return SETTINGS.get(op_set(gemmi.symops_from_hall(gemmi.cif.as_string(value))))
            except (RuntimeError, ValueError):
                pass
    for tag in ("_space_group_name_H-M_alt", "_symmetry_space_group_name_H-M"):
        value = block.find_value(tag)
        if value is not None and value not in "?.":
            name = gemmi.cif.as_string(value)
            rhombohedral = (len(set(round(x, 3) for x in lengths)) == 1 and
                            len(set(round(x, 3) for x in angles)) == 1 and abs(angles[0] - 90) > 1e-3)
            alpha, gamma = (angles[0], angles[0]) if rhombohedral else (90, 120)
            try:
                return setting_of_group(gemmi.find_spacegroup_by_name(name, alpha, gamma))
            except (RuntimeError, ValueError):
                pass
    return None


def file_operations(path):
    """The file's own operation list as a set, or None when it has none."""
    block = gemmi.cif.read_file(path).sole_block()
    for tag in OP_TAGS:
        values = list(block.find_values(tag))
        if values:
            try:
                return op_set(gemmi.Op(gemmi.cif.as_string(v)) for v in values)
            except (RuntimeError, ValueError):
                return None
    return None


def parse_dump(text):
    files = {}
    current = None
    for line in text.splitlines():
        tag, _, rest = line.partition(" ")
        if tag == "FILE":
            current = files.setdefault(os.path.basename(rest), {"asu": [], "cell": None})
        elif tag == "READ":
            f = rest.split()
            current["count"], current["sg"], current["choice"] = map(int, f[:3])
            current["lengths"] = list(map(float, f[3:6]))
            current["angles"] = list(map(float, f[6:9]))
        elif tag in ("ASU", "ATOM"):
            label, _, xyz = rest.partition("\t")
            atom = (label, tuple(map(float, xyz.split())))
            (current["asu"] if tag == "ASU" else current["cell"]).append(atom)
        elif tag == "CELL":
            current["cell"] = []
        elif tag == "REFUSED":
            current["refused"] = rest
    return files


def covers(ours, theirs, cell, tolerance):
    """Every site of `theirs` has one of `ours` with its label within
    `tolerance` Angstrom (modulo lattice translations)."""
    by_label = {}
    for label, xyz in ours:
        by_label.setdefault(label, []).append(xyz)
    for label, xyz in theirs:
        found = False
        for p in by_label.get(label, ()):
            d = [((a - b + 0.5) % 1.0) - 0.5 for a, b in zip(p, xyz)]
            if cell.orthogonalize(gemmi.Fractional(*d)).length() <= tolerance:
                found = True
                break
        if not found:
            return False
    return True


def expected_setting(row, ops, path, lengths, angles):
    """The (number, setting) that the library should report: the file's
    operations, else its Hall symbol, else its H-M symbol, else the number."""
    stated = int(row["sg_number_in_file"]) if row["sg_number_in_file"] != "-" else 0
    symbol = row["hm_as_written"]
    tail = symbol.split(":", 1)[1].strip() if ":" in symbol else ""
    named = int(tail) if tail[:1].isdigit() else 1
    if ops is not None:
        match = SETTINGS.get(ops)
        if match and stated in (0, match[0]):
            return match
        return stated, 0
    match = setting_of_symbols(gemmi.cif.read_file(path).sole_block(), lengths, angles)
    if match and stated in (0, match[0]):
        return match
    return stated, named


def compare(row, ours, corpus):
    """(ok, note) for one file."""
    path = os.path.join(corpus, row["file"])
    st = gemmi.read_small_structure(path)
    cell = st.cell
    if ours["count"] < 0:
        return False, "readCIF failed"
    got = ours["lengths"] + ours["angles"]
    want = [cell.a, cell.b, cell.c, cell.alpha, cell.beta, cell.gamma]
    if any(abs(g - w) > 1e-6 * max(1.0, abs(w)) for g, w in zip(got, want)):
        return False, f"cell {got} differs from gemmi's {want}"

    notes = []
    # A row whose label or a coordinate is unknown ('?', '.') or no number is
    # no atom for the reader; gemmi keeps it, with NaN or '' in its place.
    unknown = [i for i, s in enumerate(st.sites)
               if s.label == "" or not all(math.isfinite(v) for v in (s.fract.x, s.fract.y, s.fract.z))]
    theirs_placeholders = {st.sites[i].label for i in unknown}
    theirs_asu = [(s.label, (s.fract.x, s.fract.y, s.fract.z)) for i, s in enumerate(st.sites) if i not in unknown]
    mine_asu = ours["asu"]
    if unknown:
        notes.append(f"{len(unknown)} row(s) of unknown values skipped, gemmi keeps them with NaN")
    if len(mine_asu) != len(theirs_asu):
        return False, f"{len(mine_asu)} sites read, gemmi reads {len(theirs_asu)} with known values"
    if not covers(mine_asu, theirs_asu, cell, 1e-4):
        return False, "asymmetric unit differs from gemmi's"

    ops = file_operations(path)
    want_sg, want_choice = expected_setting(row, ops, path, ours["lengths"], ours["angles"])
    if (ours["sg"], ours["choice"]) != (want_sg, want_choice):
        return False, f"space group {ours['sg']}:{ours['choice']}, expected {want_sg}:{want_choice}"
    if want_sg == 0:
        why = "no operation list" if ops is None else "operations of none of the 530 settings"
        return True, "; ".join(notes + [f"no space-group number and {why}: not expanded"])
    stated = int(row["sg_number_in_file"]) if row["sg_number_in_file"] != "-" else 0
    if ops is not None and ours["sg"] != stated:
        notes.append(f"number {ours['sg']} and setting {ours['choice']} found from the file's operations")
    if want_choice == 0:
        if ours["cell"] != ours["asu"]:
            return False, "a setting outside the 530 was expanded"
        return True, "; ".join(notes + [f"'{row['hm_as_written']}' is none of the 530 settings: "
                                        "setting 0, atoms stay the asymmetric unit"])
    if want_choice > 1000:
        notes.append(f"setting {want_choice} of the Hall list (not in the catalogue)")

    if ops is None:
        # gemmi takes the H-M symbol before the Hall symbol; where they name
        # different settings the Hall symbol decides ours, so gemmi expands in it too.
        block = gemmi.cif.read_file(path).sole_block()
        for tag in ("_space_group_name_Hall", "_symmetry_space_group_name_Hall"):
            value = block.find_value(tag)
            if value is None or value in "?.":
                continue
            named = gemmi.find_spacegroup_by_ops(gemmi.symops_from_hall(gemmi.cif.as_string(value)))
            if named is not None and named != st.find_spacegroup():
                notes.append(f"the Hall symbol names {named.xhm()}, gemmi takes '{st.spacegroup_hm}'")
                st.spacegroup_hm = named.xhm()
                st.setup_cell_images()
            break
    theirs = [(s.label, (s.fract.x, s.fract.y, s.fract.z)) for s in st.get_all_unit_cell_sites()
              if s.label not in theirs_placeholders]
    if "refused" in ours:
        if len(theirs) <= 1000:
            return False, f"expansion refused ({ours['refused']}) although gemmi's cell has {len(theirs)} sites"
        return True, "; ".join(notes + [f"the cell holds {len(theirs)} sites, more than 1000: refused"])
    mine = ours["cell"]
    if any(not (0.0 <= v < 1.0) for _, xyz in mine for v in xyz):
        return False, "an atom of the cell lies outside [0, 1)"
    if not covers(mine, theirs, cell, 0.01):
        return False, "; ".join(notes + ["a unit-cell site of gemmi's has no counterpart"])
    if len(mine) != len(theirs):
        # gemmi merges images closer than its own distance; ours are per-axis
        # within 0.1 length units. Both must still cover each other.
        if not covers(theirs, mine, cell, 1.0):
            return False, f"{len(mine)} cell atoms, gemmi {len(theirs)}, not explained by merging"
        notes.append(f"{len(mine)} cell atoms, gemmi {len(theirs)}: gemmi merges images by distance")
    if ops is None:
        notes.append("no operation list in the file: setting from the symbols")
    return True, "; ".join(notes) if notes else "agrees"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--corpus", required=True)
    parser.add_argument("--java", required=True)
    parser.add_argument("--classes", required=True)
    parser.add_argument("--library-dir", required=True)
    args = parser.parse_args()

    with open(os.path.join(args.corpus, "MANIFEST.tsv"), newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f, delimiter="\t"))
    paths = [os.path.join(args.corpus, r["file"]) for r in rows]
    run = subprocess.run([args.java, "-Xcheck:jni", f"-Djava.library.path={args.library_dir}",
                          "-cp", args.classes, "CorpusDump", *paths],
                         capture_output=True, text=True, encoding="utf-8", check=False)
    if run.returncode != 0 or "WARNING" in run.stdout + run.stderr:
        print(run.stdout[-4000:], run.stderr[-4000:])
        print("0 passed, 1 failed")
        return 1
    dump = parse_dump(run.stdout)

    passed = failed = 0
    for row in rows:
        ours = dump.get(row["file"])
        ok, note = (False, "not in the dump") if ours is None else compare(row, ours, args.corpus)
        print(f"{'ok  ' if ok else 'FAIL'} {row['file']:<12} {row['hm_as_written']:<16} {note}")
        passed += ok
        failed += not ok
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
