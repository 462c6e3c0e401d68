#!/usr/bin/python3
"""Every fixture of tests/cif/fixtures read by the reader (through cif_dump)
and by gemmi (gemmi.read_small_structure), compared: the same atoms (count,
labels, coordinates) and the same cell values.

Where a rule of the reader deliberately differs from gemmi, the table
DIFFERENCES says so for that fixture, and the comparison applies exactly that
difference; every other fixture must agree as it is.
"""
import argparse
import math
import os
import re
import subprocess
import sys
import tempfile
from fractions import Fraction

try:
    import gemmi
except ImportError:
    print("gemmi is not importable; install Debian's python3-gemmi")
    sys.exit(77)

LABEL_BYTES = 8
CAPACITY = 1000
ATOM_TAGS = ("_atom_site_label", "_atom_site_fract_x", "_atom_site_fract_y", "_atom_site_fract_z")
CELL_TAGS = ("_cell_length_a", "_cell_length_b", "_cell_length_c",
             "_cell_angle_alpha", "_cell_angle_beta", "_cell_angle_gamma")
FRACTION = re.compile(r"^[+-]?[0-9]+/[0-9]+$")

# What differs from gemmi on purpose, fixture by fixture:
#   "gemmi_refuses": gemmi raises on the file, the reader reads it (why);
#   "both_refuse":   the reader fails with this reason, and gemmi raises too;
#   "we_refuse":     the reader fails with this reason, gemmi reads the file;
#   "unknown_rows":  this many of gemmi's sites have an unknown or non-number
#                    coordinate (gemmi: NaN or inf) or an unknown label
#                    (gemmi: ''); the reader skips such rows, since the
#                    position of such an atom is not known;
#   "fractions":     coordinates written as a/b, which gemmi reads as NaN and
#                    the reader as the fraction;
#   "gemmi_extra":   this many of gemmi's sites come from a loop without
#                    _atom_site_fract_z, which gemmi reads with z = 0 and
#                    which is no atom-site loop for the reader;
#   "block":         gemmi's read_small_structure takes only a sole block, so
#                    gemmi is given the block the reader chooses (the first
#                    with an atom-site loop, else the first);
#   "type_labels":   the atom-site loop has _atom_site_type_symbol but no
#                    _atom_site_label: gemmi reads no site from it, the reader
#                    labels each atom by its type symbol, so the atoms are
#                    compared with the loop's own values as gemmi parses them;
#   "dotted":        DDLm tags (_cell.length_a), which gemmi 0.5 reads only in
#                    the older spelling: gemmi is given the file with each
#                    tag's first '.' written as '_', the reader's rule.
DIFFERENCES = {
    "empty.cif": {"gemmi_refuses": "no data block at all: gemmi refuses, the reader gives no atoms"},
    "byte_order_mark.cif": {"gemmi_refuses": "a UTF-8 byte order mark before data_: the reader skips it"},
    "loop_ends.cif": {"gemmi_refuses": "values after a tag's own value belong to nothing: the reader passes "
                                       "them over"},
    "ragged_operation_loop.cif": {"gemmi_refuses": "an operation loop that does not fill its last row: the "
                                                   "reader drops the list, not the file"},
    "label_cut.cif": {"gemmi_refuses": "bytes beyond ASCII in a value, which CIF 1.1 does not allow: the reader "
                                       "keeps them (a UTF-8 label reaches Java as it is)"},
    "line_ends_cr_text_and_comment.cif": {"gemmi_refuses": "a text field with CR line ends, which CIF 1.1 "
                                                           "allows: gemmi does not close it (nor a comment at a "
                                                           "CR)"},
    "ragged_atom_loop.cif": {"both_refuse": "ragged_atom_loop"},
    "repeated_atom_sites.cif": {"both_refuse": "repeated_atom_sites"},
    "unknown_values.cif": {"unknown_rows": 4},
    "not_numbers.cif": {"unknown_rows": 9},
    "no_atom_block.cif": {"block": True, "gemmi_extra": 1},
    "several_blocks.cif": {"block": True},
    "fractions.cif": {"fractions": True},
    "atom_loop_without_labels.cif": {"type_labels": True},
    "ddlm_names.cif": {"dotted": True},
    "cif2_syntax.cif": {"gemmi_refuses": "CIF 2.0 (triple quotes, lists, tables): gemmi 0.5 reads CIF 1.1 "
                                         "only and stops at the triple quote"},
    "utf16.cif": {"both_refuse": "not_text"},
    # Generated at test time.
    "rows_1001.cif": {"we_refuse": "too_many_atoms"},
}


def generated(folder):
    """Fixtures too plain to keep in the repository: the capacity and one beyond it."""
    header = "data_many\n_cell_length_a 20\nloop_\n" + "\n".join(ATOM_TAGS) + "\n"
    paths = []
    for n in (CAPACITY, CAPACITY + 1):
        path = os.path.join(folder, "rows_%d.cif" % n)
        with open(path, "w", encoding="ascii") as f:
            f.write(header + "".join("A%d %.4f 0.25 0.75\n" % (i, (i % 997) / 997.0) for i in range(n)))
        paths.append(path)
    return paths


def cut_label(label):
    """The label as the reader keeps it: at most 8 bytes of UTF-8, no character split."""
    data = label.encode("utf-8", "surrogateescape")
    if len(data) <= LABEL_BYTES:
        return label
    cut = LABEL_BYTES
    while cut > 0 and (data[cut] & 0xC0) == 0x80:
        cut -= 1
    return data[:cut].decode("utf-8", "surrogateescape")


def structure_block(doc):
    """The reader's block: the first with one loop holding all four atom-site tags, else the first."""
    for block in doc:
        for tag in ATOM_TAGS[1:]:
            loop = block.find_loop(tag).get_loop()
            if loop is None or any(t not in [x.lower() for x in loop.tags] for t in ATOM_TAGS):
                break
        else:
            return block
    return doc[0]


DOTTED_TAG = re.compile(r"(?m)(^|[ \t])(_[^ \t\r\n.]*)\.")


def read_gemmi(path, rules):
    """(error, sites, block): gemmi's sites as (label, x, y, z), or the error it raised."""
    try:
        if rules.get("dotted"):
            with open(path, encoding="utf-8") as f:
                block = gemmi.cif.read_string(DOTTED_TAG.sub(r"\1\2_", f.read())).sole_block()
            st = gemmi.make_small_structure_from_block(block)
        elif rules.get("block"):
            block = structure_block(gemmi.cif.read_file(path))
            st = gemmi.make_small_structure_from_block(block)
        else:
            st = gemmi.read_small_structure(path)
            block = gemmi.cif.read_file(path).sole_block()
    except (RuntimeError, ValueError, IndexError) as e:
        return str(e), None, None
    return None, [(s.label, s.fract.x, s.fract.y, s.fract.z) for s in st.sites], block


def read_ours(dump, paths):
    out = subprocess.run([dump] + paths, capture_output=True, text=True, check=True, errors="surrogateescape")
    files = {}
    current = None
    for line in out.stdout.splitlines():
        tag, _, rest = line.partition(" ")
        if tag == "FILE":
            current = files.setdefault(rest, {"atoms": []})
        elif tag == "READ":
            f = rest.split()
            current["failure"] = f[0]
            current["count"], current["sg"], current["choice"] = map(int, f[1:4])
            current["cell"] = list(map(float, f[4:10]))
        elif tag == "ATOM":
            label, _, xyz = rest.partition("\t")
            current["atoms"].append((label,) + tuple(map(float, xyz.split())))
    return files


def with_fractions(sites, block):
    """gemmi's sites with each NaN coordinate that the file writes as a/b replaced by the fraction."""
    columns = [list(block.find_values(t)) for t in ATOM_TAGS[1:]]
    fixed = []
    for i, (label, *xyz) in enumerate(sites):
        for axis in range(3):
            raw = columns[axis][i] if i < len(columns[axis]) else ""
            if math.isnan(xyz[axis]) and FRACTION.match(raw):
                xyz[axis] = float(Fraction(raw))
        fixed.append((label, *xyz))
    return fixed


def type_labelled(block):
    """The atoms of a loop without labels as the reader gives them: type symbol and coordinates."""
    columns = [list(block.find_values(t)) for t in ("_atom_site_type_symbol",) + ATOM_TAGS[1:]]
    return [(cut_label(gemmi.cif.as_string(symbol)),) + tuple(gemmi.cif.as_number(v) for v in xyz)
            for symbol, *xyz in zip(*columns)]


def expected_cell(block):
    """The cell as the reader gives it: gemmi's number for each value, 0 for none or no number."""
    cell = []
    for tag in CELL_TAGS:
        raw = block.find_value(tag)
        v = gemmi.cif.as_number(raw) if raw is not None else math.nan
        cell.append(v if math.isfinite(v) else 0.0)
    return cell


def compare(name, rules, theirs, ours):
    """None when the readings agree as the rules say, else what differs."""
    error, sites, block = theirs
    if "both_refuse" in rules:
        if error is None:
            return "gemmi reads the file"
        return None if ours["failure"] == rules["both_refuse"] else "the reader gives %s" % ours["failure"]
    if "we_refuse" in rules:
        if error is not None:
            return "gemmi refuses: %s" % error
        return None if ours["failure"] == rules["we_refuse"] else "the reader gives %s" % ours["failure"]
    if ours["failure"] != "none":
        return "the reader fails (%s)" % ours["failure"]
    if "gemmi_refuses" in rules:
        return None if error is not None else "gemmi reads the file after all"
    if error is not None:
        return "gemmi refuses: %s" % error
    if len(sites) < rules.get("gemmi_extra", 0):
        return "gemmi has fewer sites than the %d expected from a loop without z" % rules["gemmi_extra"]
    sites = sites[rules.get("gemmi_extra", 0):]
    if rules.get("type_labels"):
        if sites:
            return "gemmi reads %d sites from a loop without labels" % len(sites)
        sites = type_labelled(block)
    if rules.get("fractions"):
        sites = with_fractions(sites, block)
    known = [s for s in sites if s[0] != "" and all(math.isfinite(v) for v in s[1:])]
    if len(sites) - len(known) != rules.get("unknown_rows", 0):
        return "%d of gemmi's sites have unknown values, expected %d" % (len(sites) - len(known),
                                                                           rules.get("unknown_rows", 0))
    want = [(cut_label(s[0]),) + tuple(s[1:]) for s in known]
    if ours["atoms"] != want:
        return "atoms %r, gemmi %r" % (ours["atoms"][:6], want[:6])
    cell = expected_cell(block)
    if ours["cell"] != cell:
        return "cell %r, gemmi %r" % (ours["cell"], cell)
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--dump", required=True, help="the cif_dump program")
    parser.add_argument("--fixtures", required=True)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as scratch:
        paths = sorted(os.path.join(args.fixtures, f) for f in os.listdir(args.fixtures) if f.endswith(".cif"))
        paths += generated(scratch)
        ours = read_ours(args.dump, paths)
        failed = 0
        for path in paths:
            name = os.path.basename(path)
            rules = DIFFERENCES.get(name, {})
            problem = compare(name, rules, read_gemmi(path, rules), ours[path])
            why = "; ".join(str(v) for k, v in rules.items() if k in ("gemmi_refuses", "both_refuse", "we_refuse"))
            note = why or ("%d unknown rows skipped" % rules["unknown_rows"] if "unknown_rows" in rules
                           else "labelled by type symbols; gemmi reads no site" if "type_labels" in rules
                           else "agrees")
            print("%s %-40s %s" % ("FAIL" if problem else "ok  ", name, problem or note))
            failed += problem is not None
        unused = set(DIFFERENCES) - {os.path.basename(p) for p in paths}
        for name in sorted(unused):
            print("FAIL %-40s listed in DIFFERENCES but not a fixture" % name)
            failed += 1
    print("%d fixtures, %d failed" % (len(paths), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
