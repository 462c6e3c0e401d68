"""The International Tables' coordinate triplets of each catalogue setting, read
from the symmetry files of Debian's libccp4-data.

The Tables list the general position of a centred group as the (0,0,0)+ set
followed by the centring vectors; which of the equivalent translations a
rotation carries in that set is a choice of the Tables, and it decides the
order in which an atom's images come out. So the translations are read from a
source that copies the Tables:

  * symop.lib gives every standard setting with its primitive operations
    first, in the Tables' order and with the Tables' translations (origin
    choice 1 for the groups with two, hexagonal axes for the rhombohedral
    ones);
  * syminfo.lib gives the settings that symop.lib lacks, origin choice 2 and
    the cell choices 2 and 3 of Pc. Its operations are expanded from Hall
    symbols, so they carry the Tables' translations only where the lattice is
    primitive and the translation of a rotation is unique modulo 1: for the F
    settings its choice 1 already differs from symop.lib. It serves for the
    primitive settings only;
  * a centred origin-choice-2 setting is its choice 1 moved by the origin
    shift between the two choices (see ORIGIN_SHIFTS); of these only 68
    choice 2 is written by the generator script's rule, the others are given
    byte by byte.

The generator script takes its translations from here, and the test of the
shipped closed settings checks them against the same triplets.
"""

import pathlib
from fractions import Fraction as Q

CCP4_DIR = pathlib.Path("/usr/share/ccp4")
SYMOP_LIB = CCP4_DIR / "symop.lib"
SYMINFO_LIB = CCP4_DIR / "syminfo.lib"

PC_SETTINGS = ("P 1 c 1", "P 1 n 1", "P 1 a 1")  # record 7, cell choices 1, 2, 3

# For the centred groups with two origins: where the origin of choice 2, an
# inversion centre, lies in the coordinates of choice 1 (for 68 the centre
# 0,1/4,1/4 of its -x,-y+1/2,-z+1/2, or equally 0,-1/4,-1/4). Moving the
# Tables' choice-1 triplets of symop.lib there gives the Tables' choice-2
# triplets. What that was checked against, for 68 choice 2, the one such
# setting written by the generator script's rule:
#   * syminfo.lib's 'C c c a :2', rotation for rotation (asserted below; for
#     every record here the moved list and syminfo.lib's choice 2 are also
#     asserted to be the same group);
#   * gemmi's general position of 'C c c a:2', which the closure of the
#     generators taken from it gives (asserted by the generator script);
#   * the same move of the other records here reproduces their byte-given
#     choice-2 generators (checked by the test of the shipped settings).
ORIGIN_SHIFTS = {
    68: (Q(0), Q(-1, 4), Q(-1, 4)),
    70: (Q(1, 8), Q(1, 8), Q(1, 8)),
    88: (Q(0), Q(1, 4), Q(1, 8)),
    141: (Q(0), Q(-1, 4), Q(1, 8)),
    142: (Q(0), Q(-1, 4), Q(1, 8)),
    203: (Q(1, 8), Q(1, 8), Q(1, 8)),
    227: (Q(1, 8), Q(1, 8), Q(1, 8)),
    228: (Q(3, 8), Q(3, 8), Q(3, 8)),
}


def parse_triplet(text):
    """(rotation as a row-major tuple of 9 ints, translation as 3 Fractions in
    [0, 1)) of a triplet such as 1/2-X,-Y,1/2+Z or -x+y,y,-z+1/4."""
    rows, shift = [], []
    for part in text.strip().lower().replace(" ", "").split(","):
        coefficients = {"x": 0, "y": 0, "z": 0}
        constant = Q(0)
        term, sign = "", 1
        for ch in part + "+":
            if ch in "+-":
                if term in ("x", "y", "z"):
                    coefficients[term] += sign
                elif term:
                    constant += sign * Q(term)
                term, sign = "", -1 if ch == "-" else 1
            else:
                term += ch
        rows.extend(coefficients[a] for a in "xyz")
        shift.append(constant % 1)
    assert len(rows) == 9 and all(v in (-1, 0, 1) for v in rows), text
    return tuple(rows), tuple(shift)


def _read_symop_lib():
    """{number: [primitive triplets]} of symop.lib's standard settings (1..230)."""
    entries, lines = {}, SYMOP_LIB.read_text().splitlines()
    i = 0
    while i < len(lines):
        fields = lines[i].split()
        i += 1
        if not fields or not fields[0].isdigit():
            continue
        number, total, primitive = int(fields[0]), int(fields[1]), int(fields[2])
        assert total % primitive == 0, lines[i - 1]
        if number <= 230:
            entries[number] = [line.strip() for line in lines[i:i + primitive]]
        i += total
    assert sorted(entries) == list(range(1, 231)), "symop.lib lacks standard settings"
    return entries


def _read_syminfo_lib():
    """{extended H-M symbol: (number, [primitive triplets], [centring vectors])}."""
    entries, number, symbol, operations, centring = {}, 0, None, [], []
    for line in SYMINFO_LIB.read_text().splitlines():
        if line.startswith("begin_spacegroup"):
            number, symbol, operations, centring = 0, None, [], []
        elif line.startswith("number "):
            number = int(line.split()[1])
        elif line.startswith("symbol xHM"):
            symbol = line.split("'")[1].strip()
        elif line.startswith("symop "):
            operations.append(line[len("symop "):].strip())
        elif line.startswith("cenop "):
            centring.append(parse_triplet(line[len("cenop "):])[1])
        elif line.startswith("end_spacegroup"):
            entries[symbol] = (number, operations, centring)
    return entries


_cache = {}


def _library(name):
    if name not in _cache:
        _cache[name] = _read_symop_lib() if name == "symop.lib" else _read_syminfo_lib()
    return _cache[name]


def _syminfo_setting(number, choice):
    """syminfo.lib's (symbol, triplets, centring vectors) of a choice-2 or Pc setting."""
    if number == 7:
        symbol = PC_SETTINGS[choice - 1]
        found, triplets, centring = _library("syminfo.lib")[symbol]
        assert found == number, symbol
        return symbol, triplets, centring
    suffix = f":{choice}"
    matches = [(symbol, triplets, centring)
               for symbol, (found, triplets, centring) in _library("syminfo.lib").items()
               if found == number and symbol.endswith(suffix)]
    # The first of them is the standard one, such as 'C c c a :2' before 'C c c b :2'.
    assert matches, (number, choice)
    return matches[0]


def _moved(operations, p):
    """Operations x' = Rx + t rewritten for an origin at p: t + Rp - p."""
    moved = []
    for m, t in operations:
        rp = tuple(sum(m[3 * r + k] * p[k] for k in range(3)) for r in range(3))
        moved.append((m, tuple((a + b - c) % 1 for a, b, c in zip(t, rp, p))))
    return moved


def _centred(operations, centring):
    """Every operation of a setting modulo 1: the (0,0,0)+ list times the centring."""
    return {(m, tuple((a + b) % 1 for a, b in zip(t, c))) for m, t in operations for c in centring}


def tables_operations(number, choice):
    """The Tables' (0,0,0)+ list of a catalogue setting as [(rotation, translation)]."""
    if choice == 1:
        return [parse_triplet(t) for t in _library("symop.lib")[number]]
    symbol, triplets, centring = _syminfo_setting(number, choice)
    operations = [parse_triplet(t) for t in triplets]
    if len(centring) == 1:
        return operations
    moved = _moved(tables_operations(number, 1), ORIGIN_SHIFTS[number])
    assert _centred(moved, centring) == _centred(operations, centring), \
        f"origin shift of {number} gives another group than '{symbol}'"
    if number == 68:
        assert dict(moved) == dict(operations), f"68 choice 2 differs from '{symbol}'"
    return moved


def tables_translations(number, choice):
    """{rotation: the Tables' translation of it} of a catalogue setting."""
    operations = tables_operations(number, choice)
    translations = dict(operations)
    assert len(translations) == len(operations), (number, choice, "rotation listed twice")
    return translations
