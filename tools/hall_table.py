#!/usr/bin/python3
"""Writes src/catalogue/hall_table.h, the 530 settings of the standard list of Hall symbols.

Usage:  /usr/bin/python3 tools/hall_table.py [output-path]

Needs python3-spglib and python3-gemmi at development and test time only; the
library itself sees neither.

Where every field comes from
----------------------------
The settings and their numbering (Hall numbers 1 to 530) are spglib's
database. For each Hall number h:

  * operations: spglib's list of the general position, centring copies
    included. One operation is kept per rotation, the first in spglib's list
    with that rotation, in spglib's order; its translation in twelfths, wrapped
    into [0, 12). The rotation is written as its index in the library's
    cubic-family (48) or hexagonal-family (24) rotation set: the hexagonal set
    for groups 143-194 on hexagonal axes, the cubic set for everything else,
    rhombohedral axes included. Every rotation must be found in that set.
  * lattice type: the Hall symbol's lattice letter; R is the rhombohedral
    centring on hexagonal axes, P with the hexagonal set is hexagonal P. A
    setting on rhombohedral axes ("P 3*") is primitive with the cubic set.
  * setting code: a setting whose operation set (modulo integer translations,
    centring included) equals that of one of the catalogue's 256 settings
    keeps that setting's choice, 1 to 3. The catalogue's settings are read
    from src/catalogue/generator_table.h and closed here. Every other setting
    gets 1000 + h', h' the lowest Hall number with the same operation set.
  * names: the Hall symbol as spglib and gemmi write it, and the
    Hermann-Mauguin spellings of both libraries (spglib's full symbol, its
    symbol with the alternatives after '=', its short symbol; gemmi's hm,
    xhm() and short_name()), each with the suffixes that files add: ':1' or
    'S' for origin choice 1, ':2' or 'Z' for origin choice 2, ':H' or 'H' and
    ':R' or 'R' for the axes of a rhombohedral group. A spelling is stored
    folded as a file is read: lower case, without blanks, underscores and
    parentheses ("P 2_1/c", "P21/c", "p 2(1)/c" fold alike). A spelling that
    several settings share goes to the lowest Hall number among them: a
    group-level symbol ("P 21/c", "Pnnn") names the group's first setting,
    origin choice 1 and hexagonal axes; suffix-less R symbols keep a second
    answer for rhombohedral axes.

Checks before writing: every setting's operation set equals gemmi's reading
of its Hall symbol (gemmi.symops_from_hall) and gemmi finds a setting of the
same space group for it (gemmi.find_spacegroup_by_ops); the identity comes
first; every translation is a twelfth; each of the 256 catalogue settings is
found among the 530; no spelling names settings of two space groups.
"""

import collections
import pathlib
import re
import sys

import gemmi
import spglib

HALL_COUNT = 530
CODE_BASE = 1000
TWELFTHS = 12
SLOTS = 48

# The C++ names the table is written in (catalogue/hall_settings.h).
SETTING_TYPE = "ClosedSetting"
LATTICE_TYPE = "LatticeType"

# ---------------------------------------------------------------------------
# The library's rotation sets, built by the same rules as symmetry/rotation.h
# ---------------------------------------------------------------------------

CUBIC_ANGLES = [
    (0, 0, 0), (0, 2, 2), (0, 2, 0), (0, 0, 2), (0, 1, 1), (2, 1, 3), (2, 1, 1), (0, 1, 3),
    (1, 1, 2), (3, 1, 0), (1, 1, 0), (3, 1, 2), (0, 2, 1), (0, 2, 3), (0, 1, 2), (1, 1, 1),
    (2, 1, 0), (3, 1, 3), (3, 1, 1), (0, 1, 0), (1, 0, 0), (1, 1, 3), (2, 1, 2), (3, 0, 0),
]
HEXAGONAL_TURNS = [
    (0, 0), (1, 0), (2, 0), (3, 0), (4, 0), (5, 0), (0, 3), (4, 3), (2, 3), (3, 3), (1, 3), (5, 3),
]


def multiply(a, b):
    return tuple(sum(a[3 * r + k] * b[3 * k + c] for k in range(3)) for r in range(3) for c in range(3))


def cubic_set():
    cos = {0: 1, 2: -1}
    sin = {1: 1, 3: -1}
    proper = []
    for a, b, g in CUBIC_ANGLES:
        c1, s1 = cos.get(a, 0), sin.get(a, 0)
        c2, s2 = cos.get(b, 0), sin.get(b, 0)
        c3, s3 = cos.get(g, 0), sin.get(g, 0)
        proper.append((c3 * c1 * c2 - s3 * s1, -s3 * c1 * c2 - c3 * s1, c1 * s2,
                       c3 * s1 * c2 + s3 * c1, -s3 * s1 * c2 + c3 * c1, s1 * s2,
                       -c3 * s2, s3 * s2, c2))
    return proper + [tuple(-v for v in m) for m in proper]


def hexagonal_set():
    blocks = [(1, 0, 0, 1), (1, -1, 1, 0), (0, -1, 1, -1)]
    two_fold = (-1, 1, 0, 0, 1, 0, 0, 0, -1)
    proper = []
    for k, b in HEXAGONAL_TURNS:
        sign = -1 if k >= 3 else 1
        q = blocks[k % 3]
        a = (sign * q[0], sign * q[1], 0, sign * q[2], sign * q[3], 0, 0, 0, 1)
        proper.append(multiply(two_fold, a) if b else a)
    return proper + [tuple(-v for v in m) for m in proper]


CUBIC = cubic_set()
HEXAGONAL = hexagonal_set()
assert len(set(CUBIC)) == 48 and len(set(HEXAGONAL)) == 24

# Lattice types as the library codes them, and the centring translations
# (twelfths) that each adds, in the expansion's order.
LATTICE_NAMES = {-1: "HexagonalR", 0: "HexagonalP", 1: "P", 2: "F", 3: "I", 4: "C", 5: "B", 6: "A"}
CENTRING = {
    -1: [(8, 4, 4), (4, 8, 8)],
    0: [],
    1: [],
    2: [(0, 6, 6), (6, 0, 6), (6, 6, 0)],
    3: [(6, 6, 6)],
    4: [(6, 6, 0)],
    5: [(6, 0, 6)],
    6: [(0, 6, 6)],
}
CUBIC_LETTERS = {"P": 1, "F": 2, "I": 3, "C": 4, "B": 5, "A": 6}


def full_set(code, family, operations):
    """Every operation modulo integer translations: each member with each centring."""
    mats = CUBIC if family == "C" else HEXAGONAL
    shifts = [(0, 0, 0)] + CENTRING[code]
    return frozenset((mats[k], tuple((t[a] + s[a]) % TWELFTHS for a in range(3)))
                     for k, t in operations for s in shifts)


# ---------------------------------------------------------------------------
# The catalogue's 256 settings, closed from the packed generator table
# ---------------------------------------------------------------------------

def generator_table_bytes(root):
    text = (root / "src/catalogue/generator_table.h").read_text()
    body = text[text.index("kGeneratorTable = {") + len("kGeneratorTable = {"):text.index("};")]
    body = re.sub(r"//[^\n]*", "", body)
    out = []
    for token in re.findall(r"0x[0-9A-Fa-f]{2}|'.'", body):
        out.append(int(token, 16) if token.startswith("0x") else ord(token[1]))
    return out


def close(family, generators):
    """The group (rotation index -> translation in twelfths) that the generators close to."""
    mats = CUBIC if family == "C" else HEXAGONAL
    members = {0: (0, 0, 0)}
    members.update(generators)
    changed = True
    while changed:
        changed = False
        for q, tq in list(members.items()):
            for j, tj in list(members.items()):
                product = multiply(mats[j], mats[q])
                k = mats.index(product)
                if k not in members:
                    moved = tuple(sum(mats[j][3 * r + c] * tq[c] for c in range(3)) for r in range(3))
                    members[k] = tuple((moved[a] + tj[a]) % TWELFTHS for a in range(3))
                    changed = True
    return members


def catalogue_settings(root):
    """{full operation set: (space group, choice)} for the catalogue's 256 settings."""
    table = generator_table_bytes(root)
    settings = {}
    offset = 0
    for number in range(1, 231):
        assert table[offset] == number, number
        counts = table[offset + 1]
        g, n = counts >> 4, counts & 0x0F
        end = table.index(0, offset + 2)
        family, letter = chr(table[offset + 2]), chr(table[offset + 3])
        code = CUBIC_LETTERS[letter] if family == "C" else (0 if letter == "P" else -1)
        blocks = end + 1
        for choice in range(1, n + 1):
            generators = {}
            for e in range(g):
                entry = blocks + 4 * (g * (choice - 1) + e)
                t = []
                for byte in table[entry + 1:entry + 4]:
                    numerator, denominator = byte >> 4, byte & 0x0F
                    assert TWELFTHS % denominator == 0
                    t.append(numerator * (TWELFTHS // denominator) % TWELFTHS)
                generators[table[entry]] = tuple(t)
            members = close(family, generators)
            operations = full_set(code, family, members.items())
            assert operations not in settings, (number, choice)
            settings[operations] = (number, choice)
        offset = blocks + 4 * g * n
    assert offset == len(table) and len(settings) == 256
    return settings


# ---------------------------------------------------------------------------
# spglib's 530 settings, checked against gemmi
# ---------------------------------------------------------------------------

def twelfths(values):
    out = []
    for v in values:
        scaled = v * TWELFTHS
        assert abs(scaled - round(scaled)) < 1e-9, values
        out.append(int(round(scaled)) % TWELFTHS)
    return tuple(out)


def gemmi_set(ops):
    den = gemmi.Op.DEN
    result = set()
    for op in ops:
        assert all(v * TWELFTHS % den == 0 for v in op.tran), op
        result.add((tuple(v // den for row in op.rot for v in row),
                    tuple(v * TWELFTHS // den % TWELFTHS for v in op.tran)))
    return frozenset(result)


class Setting:
    pass


def reference_settings():
    settings = []
    for h in range(1, HALL_COUNT + 1):
        kind = spglib.get_spacegroup_type(h)
        symmetry = spglib.get_symmetry_from_database(h)
        s = Setting()
        s.hall = h
        s.number = kind["number"]
        s.hall_symbol = kind["hall_symbol"]
        s.choice = kind["choice"]
        s.kind = kind
        s.listed = [(tuple(int(v) for v in r.flatten()), twelfths(t))
                    for r, t in zip(symmetry["rotations"], symmetry["translations"])]
        hexagonal_axes = 143 <= s.number <= 194 and "*" not in s.hall_symbol
        s.family = "H" if hexagonal_axes else "C"
        letter = s.hall_symbol.lstrip("-")[0]
        if s.family == "H":
            assert letter in "PR", s.hall_symbol
            s.code_lattice = -1 if letter == "R" else 0
        else:
            s.code_lattice = CUBIC_LETTERS[letter]
        mats = CUBIC if s.family == "C" else HEXAGONAL
        s.operations = []
        seen = set()
        for rotation, t in s.listed:
            assert rotation in mats, (h, rotation)
            index = mats.index(rotation)
            if index not in seen:
                seen.add(index)
                s.operations.append((index, t))
        assert s.operations[0] == (0, (0, 0, 0)), h
        s.full = full_set(s.code_lattice, s.family, s.operations)
        listed = frozenset(s.listed)
        assert len(listed) == len(s.listed) and s.full == listed, h

        # gemmi's reading of the same Hall symbol.
        ops = gemmi.symops_from_hall(s.hall_symbol)
        assert gemmi_set(ops) == s.full, f"{h} {s.hall_symbol}: gemmi reads other operations"
        s.primary = gemmi.find_spacegroup_by_ops(ops)
        assert s.primary is not None and s.primary.number == s.number, h
        settings.append(s)

    # Every entry of gemmi's table with the operations of a setting lends it
    # its names ("A b a m" beside "A c a m"); the others name no setting.
    by_operations = {}
    for s in settings:
        by_operations.setdefault(s.full, []).append(s)
        s.gemmi = []
    for group in gemmi.spacegroup_table():
        for s in by_operations.get(gemmi_set(group.operations()), []):
            assert group.number == s.number, group.xhm()
            s.gemmi.append(group)
    assert all(s.gemmi for s in settings)
    return settings


def assign_codes(settings, catalogue):
    lowest = {}
    for s in settings:
        lowest.setdefault(s.full, s.hall)
    for s in settings:
        if s.full in catalogue:
            number, choice = catalogue[s.full]
            assert number == s.number, s.hall
            s.code = choice
        else:
            s.code = CODE_BASE + lowest[s.full]
    found = {catalogue[s.full] for s in settings if s.full in catalogue}
    assert len(found) == 256, "a catalogue setting is not among the 530"


# ---------------------------------------------------------------------------
# Names
# ---------------------------------------------------------------------------

def fold_hermann_mauguin(text):
    return "".join(ch.lower() for ch in text if ch not in " \t_()")


def fold_hall(text):
    return " ".join(text.lower().split())


def gemmi_ext(group):
    ext = group.ext
    return "" if ext in ("", "\x00") else ext


def suffix_kind(s):
    """'1', '2', 'H', 'R' or '' from spglib's choice (origin choice or axes)."""
    c = s.choice
    if c in ("H", "R"):
        return c
    if c and c[0] in "12":
        return c[0]
    return ""


SUFFIXES = {"1": (":1", "s", ":s"), "2": (":2", "z", ":z"), "H": (":h", "h"), "R": (":r", "r"), "": ()}


def base_spellings(s):
    kind = s.kind
    names = {kind["international_full"], kind["international_short"]}
    for group in s.gemmi:
        names.update((group.hm, group.short_name()))
    names.update(part.strip() for part in kind["international"].split("="))
    return {fold_hermann_mauguin(n) for n in names}


def hermann_mauguin_table(settings):
    """{folded spelling: [hall for hexagonal axes, hall for rhombohedral axes]}."""
    slots = collections.defaultdict(lambda: [None, None])
    groups = collections.defaultdict(set)

    def offer(name, s, which):
        groups[name].add(s.number)
        for w in which:
            current = slots[name][w]
            if current is None or s.hall < current:
                slots[name][w] = s.hall

    for s in settings:
        kind = suffix_kind(s)
        for base in base_spellings(s):
            # Without a suffix the axes of an R symbol are the reader's to decide.
            offer(base, s, (0,) if kind == "H" else (1,) if kind == "R" else (0, 1))
            for suffix in SUFFIXES[kind]:
                offer(base + suffix, s, (0, 1))
        for group in s.gemmi:
            if gemmi_ext(group):
                offer(fold_hermann_mauguin(group.xhm()), s, (0, 1))
    for name, pair in slots.items():
        assert len(groups[name]) == 1, f"{name!r} names space groups {sorted(groups[name])}"
        if pair[0] is None:
            pair[0] = pair[1]
        if pair[1] is None:
            pair[1] = pair[0]
    return dict(slots)


def hall_symbol_table(settings):
    table = {}
    for s in settings:
        for name in [s.hall_symbol] + [group.hall for group in s.gemmi]:
            folded = fold_hall(name)
            if folded in table:
                assert settings[table[folded] - 1].full == s.full, folded
            else:
                table[folded] = s.hall
    return table


def display_hermann_mauguin(s):
    """gemmi's extended symbol, which tells apart the settings that spglib's
    symbols with e do not ("C m m a" and "C m m b" are both "C m m e")."""
    return s.primary.xhm()


# ---------------------------------------------------------------------------
# Writing
# ---------------------------------------------------------------------------

def cxx_string(text):
    assert text.isascii() and "\n" not in text
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def render(settings, hermann_mauguin, hall_symbols):
    lines = [
        "// Generated by tools/hall_table.py from python3-spglib's database and checked",
        "// against gemmi; do not edit by hand, rerun the script.",
        "//",
        "// The 530 settings of the standard list of Hall symbols, numbered as spglib",
        "// numbers them. Each record: space group; setting code (the catalogue's choice",
        "// when the catalogue holds the setting's operation set, else 1000 + the lowest",
        "// Hall number with that set); lattice type; one operation per rotation, the",
        "// first in spglib's list with that rotation, in spglib's order, as the index in",
        "// the rotation set of its family and the translation in twelfths. The centring",
        "// copies are the lattice type's, as for the catalogue's settings.",
        "//",
        "// The name tables are sorted by their folded spelling: Hall symbols in lower",
        "// case with single blanks, Hermann-Mauguin symbols in lower case without",
        "// blanks, underscores and parentheses.",
        "#pragma once",
        "",
        "#include <array>",
        "#include <cstdint>",
        "",
        '#include "catalogue/hall_settings.h"',
        "",
        "namespace vantor::hall_table {",
        "",
        f"using L = {LATTICE_TYPE};",
        "",
        f"inline constexpr std::array<{SETTING_TYPE}, kHallSettingCount> kSettings = {{{{",
    ]
    for s in settings:
        indices = ", ".join(str(k) for k, _ in s.operations)
        shifts = ", ".join("{%d, %d, %d}" % t for _, t in s.operations)
        lines.append(f"    // {s.hall} {s.hall_symbol}")
        lines.append(f"    {{{s.number}, {s.code}, L::{LATTICE_NAMES[s.code_lattice]}, "
                     f"{len(s.operations)}, {{{indices}}}, {{{{{shifts}}}}}}},")
    lines += ["}};", ""]

    def table(struct, fields, name, size, rows):
        lines.extend([f"struct {struct} {{"] + [f"    {field}" for field in fields] + ["};", ""])
        lines.append(f"inline constexpr std::array<{struct}, {size}> {name} = {{{{")
        lines.extend(f"    {row}" for row in rows)
        lines.extend(["}};", ""])

    # Names in NUL-padded arrays rather than pointers: no relocations, and a
    # record of a table is one small block.
    def chars(texts):
        return max(len(t) for t in texts) + 1

    hall_chars = chars([s.hall_symbol for s in settings] + list(hall_symbols))
    hermann_mauguin_chars = chars([display_hermann_mauguin(s) for s in settings] + list(hermann_mauguin))
    lines += [
        f"inline constexpr int kHallSymbolChars = {hall_chars};  // the longest and its NUL",
        f"inline constexpr int kHermannMauguinChars = {hermann_mauguin_chars};",
        "",
    ]
    table("SettingNames",
          ["char hall[kHallSymbolChars];                // as spglib writes it",
           "char hermannMauguin[kHermannMauguinChars];  // as gemmi writes it, with the origin or axes suffix"],
          "kNames", "kHallSettingCount",
          [f"{{{cxx_string(s.hall_symbol)}, {cxx_string(display_hermann_mauguin(s))}}},  // {s.hall}"
           for s in settings])
    table("HallSymbolEntry", ["char folded[kHallSymbolChars];", "std::int16_t hall;"],
          "kHallSymbols", len(hall_symbols),
          [f"{{{cxx_string(n)}, {hall_symbols[n]}}}," for n in sorted(hall_symbols, key=str.encode)])
    lines += [
        "// The setting a symbol names on hexagonal axes (or for any group but R) and",
        "// on rhombohedral axes; the two differ only for R symbols without a suffix.",
    ]
    table("HermannMauguinEntry",
          ["char folded[kHermannMauguinChars];", "std::int16_t hexagonalAxes;", "std::int16_t rhombohedralAxes;"],
          "kHermannMauguin", len(hermann_mauguin),
          [f"{{{cxx_string(n)}, {hermann_mauguin[n][0]}, {hermann_mauguin[n][1]}}},"
           for n in sorted(hermann_mauguin, key=str.encode)])
    lines += ["}  // namespace vantor::hall_table", ""]
    return "\n".join(lines)


def build(root):
    catalogue = catalogue_settings(root)
    settings = reference_settings()
    assign_codes(settings, catalogue)
    hermann_mauguin = hermann_mauguin_table(settings)
    hall_symbols = hall_symbol_table(settings)
    return settings, hermann_mauguin, hall_symbols


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    target = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "src/catalogue/hall_table.h"
    settings, hermann_mauguin, hall_symbols = build(root)
    target.write_text(render(settings, hermann_mauguin, hall_symbols))
    kept = sum(1 for s in settings if s.code < CODE_BASE)
    print(f"{target}: {len(settings)} settings ({kept} keep a catalogue choice), "
          f"{len(hall_symbols)} Hall spellings, {len(hermann_mauguin)} Hermann-Mauguin spellings")


if __name__ == "__main__":
    main()
