#!/usr/bin/python3
"""Writes src/catalogue/generator_table.h, the packed catalogue of 230 space-group records.

Usage:  /usr/bin/python3 tools/generator_table.py [output-path]

Needs, at development time only, Debian's libccp4-data, whose symmetry files
copy the International Tables' coordinate triplets (read by tables_triplets.py
beside this script), and gemmi (Debian's python3-gemmi), an independent library
that checks the result. The library itself never sees either.

How every record is derived
---------------------------
Each record is number, counts (G << 4 | N), name, then N blocks of G entries
(rotation index, x, y, z translation bytes). Names, G and N come from KEY.

Records in VERBATIM are the ones whose closure depends on the exact entries and
not only on the group they generate; their entries are copied as given. Records
1, 4, 7 and 230 are also compared with their complete byte strings.

Every other record takes the International Tables' selected generators for its
setting, in the Tables' order, without the identity and the lattice
translations (see generator_rotations for the order per class). In the
tetragonal records 75-129 the first generator, the two-fold about c, is
dropped: the four-fold or inverse four-fold yields it. The translation of each
generator is the one that the Tables' (0,0,0)+ list of the general position
gives its rotation, wrapped into [0, 1). For a primitive lattice that
translation is unique modulo 1; for a centred one it is the Tables' choice
among the translations that differ by a centring vector, and it decides the
order of an atom's images (tables_triplets.py says where each setting's list is
read, and how 68 choice 2 is derived and checked). The closure of such generators is the same
whatever the scan order, and it gives every rotation the Tables' translation
(both checked below): the closed setting carries the Tables' triplets.

Before writing, the script checks its own output: 4802 bytes in all, record
230 at offset 4773, records 1..230 in order, only the six allowed translation
bytes, only the allowed rotation indices, and for every one of the 256
settings that the generators, closed in the library's scan order and combined
with the centring translations of the lattice letter, give exactly gemmi's
general position of that setting, as a set modulo integer translations.
"""

import pathlib
import sys
import textwrap
from fractions import Fraction as Q

import gemmi

from tables_triplets import PC_SETTINGS, tables_translations

TABLE_BYTES = 4802
LAST_RECORD_OFFSET = 4773

# (number, name, G, N): the key of every record.
KEY = [
    (1, "CP1", 0, 1), (2, "CP-1", 1, 1), (3, "CP2", 1, 1), (4, "CP2_1", 1, 1), (5, "CC2", 1, 1),
    (6, "CPm", 1, 1), (7, "CPc", 1, 3), (8, "CCm", 1, 1), (9, "CCc", 1, 1), (10, "CP2/m", 2, 1),
    (11, "CP2_1/m", 2, 1), (12, "CC2/m", 2, 1), (13, "CP2/c", 2, 1), (14, "CP2_1/c", 2, 1),
    (15, "CC2/c", 2, 1), (16, "CP222", 2, 1), (17, "CP222_1", 2, 1), (18, "CP2_12_12", 2, 1),
    (19, "CP2_12_12_1", 2, 1), (20, "CC222_1", 2, 1), (21, "CC222", 2, 1), (22, "CF222", 2, 1),
    (23, "CI222", 2, 1), (24, "CI2_12_12_1", 2, 1), (25, "CPmm2", 2, 1), (26, "CPmc2_1", 2, 1),
    (27, "CPcc2", 2, 1), (28, "CPma2", 2, 1), (29, "CPca2_1", 2, 1), (30, "CPnc2", 2, 1),
    (31, "CPmn2_1", 2, 1), (32, "CPba2", 2, 1), (33, "CPna2_1", 2, 1), (34, "CPnn2", 2, 1),
    (35, "CCmm2", 2, 1), (36, "CCmc2_1", 2, 1), (37, "CCcc2", 2, 1), (38, "CAmm2", 2, 1),
    (39, "CAem2", 2, 1), (40, "CAma2", 2, 1), (41, "CAea2", 2, 1), (42, "CFmm2", 2, 1),
    (43, "CFdd2", 2, 1), (44, "CImm2", 2, 1), (45, "CIba2", 2, 1), (46, "CIma2", 2, 1),
    (47, "CPmmm", 3, 1), (48, "CPnnn", 3, 2), (49, "CPccm", 3, 1), (50, "CPban", 3, 2),
    (51, "CPmma", 3, 1), (52, "CPnna", 3, 1), (53, "CPmna", 3, 1), (54, "CPcca", 3, 1),
    (55, "CPbam", 3, 1), (56, "CPccn", 3, 1), (57, "CPbcm", 3, 1), (58, "CPnnm", 3, 1),
    (59, "CPmmn", 3, 2), (60, "CPbcn", 3, 1), (61, "CPbca", 3, 1), (62, "CPnma", 3, 1),
    (63, "CCmcm", 3, 1), (64, "CCmce", 3, 1), (65, "CCmmm", 3, 1), (66, "CCccm", 3, 1),
    (67, "CCmme", 3, 1), (68, "CCcce", 3, 2), (69, "CFmmm", 3, 1), (70, "CFddd", 3, 2),
    (71, "CImmm", 3, 1), (72, "CIbam", 3, 1), (73, "CIbca", 3, 1), (74, "CImma", 3, 1),
    (75, "CP4", 1, 1), (76, "CP4_1", 1, 1), (77, "CP4_2", 1, 1), (78, "CP4_3", 1, 1),
    (79, "CI4", 1, 1), (80, "CI4_1", 1, 1), (81, "CP-4", 1, 1), (82, "CI-4", 1, 1),
    (83, "CP4/m", 2, 1), (84, "CP4_2/m", 2, 1), (85, "CP4/n", 2, 2), (86, "CP4_2/n", 2, 2),
    (87, "CI4/m", 2, 1), (88, "CI4_1/a", 2, 2), (89, "CP422", 2, 1), (90, "CP42_12", 2, 1),
    (91, "CP4_122", 2, 1), (92, "CP4_12_12", 2, 1), (93, "CP4_222", 2, 1), (94, "CP4_22_12", 2, 1),
    (95, "CP4_322", 2, 1), (96, "CP4_32_12", 2, 1), (97, "CI422", 2, 1), (98, "CI4_122", 2, 1),
    (99, "CP4mm", 2, 1), (100, "CP4bm", 2, 1), (101, "CP4_2cm", 2, 1), (102, "CP4_2nm", 2, 1),
    (103, "CP4cc", 2, 1), (104, "CP4nc", 2, 1), (105, "CP4_2mc", 2, 1), (106, "CP4_2bc", 2, 1),
    (107, "CI4mm", 2, 1), (108, "CI4cm", 2, 1), (109, "CI4_1md", 2, 1), (110, "CI4_1cd", 2, 1),
    (111, "CP-42m", 2, 1), (112, "CP-42c", 2, 1), (113, "CP-42_1m", 2, 1), (114, "CP-42_1c", 2, 1),
    (115, "CP-4m2", 2, 1), (116, "CP-4c2", 2, 1), (117, "CP-4b2", 2, 1), (118, "CP-4n2", 2, 1),
    (119, "CI-4m2", 2, 1), (120, "CI-4c2", 2, 1), (121, "CI-42m", 2, 1), (122, "CI-42d", 2, 1),
    (123, "CP4/mmm", 3, 1), (124, "CP4/mcc", 3, 1), (125, "CP4/nbm", 3, 2), (126, "CP4/nnc", 3, 2),
    (127, "CP4/mbm", 3, 1), (128, "CP4/mnc", 3, 1), (129, "CP4/nmm", 3, 2), (130, "CP4/ncc", 4, 2),
    (131, "CP4_2/mmc", 4, 1), (132, "CP4_2/mcm", 4, 1), (133, "CP4_2/nbc", 4, 2),
    (134, "CP4_2/nnm", 4, 2), (135, "CP4_2/mbc", 4, 1), (136, "CP4_2/mnm", 4, 1),
    (137, "CP4_2/nmc", 4, 2), (138, "CP4_2/ncm", 4, 2), (139, "CI4/mmm", 4, 1),
    (140, "CI4/mcm", 4, 1), (141, "CI4_1/amd", 4, 2), (142, "CI4_1/acd", 4, 2), (143, "HP3", 1, 1),
    (144, "HP3_1", 1, 1), (145, "HP3_2", 1, 1), (146, "HR3", 1, 1), (147, "HP-3", 2, 1),
    (148, "HR-3", 2, 1), (149, "HP312", 2, 1), (150, "HP321", 2, 1), (151, "HP3_112", 2, 1),
    (152, "HP3_121", 2, 1), (153, "HP3_212", 2, 1), (154, "HP3_221", 2, 1), (155, "HR32", 2, 1),
    (156, "HP3m1", 2, 1), (157, "HP31m", 2, 1), (158, "HP3c1", 2, 1), (159, "HP31c", 2, 1),
    (160, "HR3m", 2, 1), (161, "HR3c", 2, 1), (162, "HP-31m", 3, 1), (163, "HP-31c", 3, 1),
    (164, "HP-3m1", 3, 1), (165, "HP-3c1", 3, 1), (166, "HR-3m", 3, 1), (167, "HR-3c", 3, 1),
    (168, "HP6", 2, 1), (169, "HP6_1", 2, 1), (170, "HP6_5", 2, 1), (171, "HP6_2", 2, 1),
    (172, "HP6_4", 2, 1), (173, "HP6_3", 2, 1), (174, "HP-6", 2, 1), (175, "HP6/m", 3, 1),
    (176, "HP6_3/m", 3, 1), (177, "HP622", 3, 1), (178, "HP6_122", 3, 1), (179, "HP6_522", 3, 1),
    (180, "HP6_222", 3, 1), (181, "HP6_422", 3, 1), (182, "HP6_322", 3, 1), (183, "HP6mm", 3, 1),
    (184, "HP6cc", 3, 1), (185, "HP6_3cm", 3, 1), (186, "HP6_3mc", 3, 1), (187, "HP-6m2", 3, 1),
    (188, "HP-6c2", 3, 1), (189, "HP-62m", 3, 1), (190, "HP-62c", 3, 1), (191, "HP6/mmm", 4, 1),
    (192, "HP6/mcc", 4, 1), (193, "HP6_3/mcm", 4, 1), (194, "HP6_3/mmc", 4, 1),
    (195, "CP23", 3, 1), (196, "CF23", 3, 1), (197, "CI23", 3, 1), (198, "CP2_13", 3, 1),
    (199, "CI2_13", 3, 1), (200, "CPm-3", 4, 1), (201, "CPn-3", 4, 2), (202, "CFm-3", 4, 1),
    (203, "CFd-3", 4, 2), (204, "CIm-3", 4, 1), (205, "CPa-3", 4, 1), (206, "CIa-3", 4, 1),
    (207, "CP432", 4, 1), (208, "CP4_232", 4, 1), (209, "CF432", 4, 1), (210, "CF4_132", 4, 1),
    (211, "CI432", 4, 1), (212, "CP4_332", 4, 1), (213, "CP4_132", 4, 1), (214, "CI4_132", 4, 1),
    (215, "CP-43m", 4, 1), (216, "CF-43m", 4, 1), (217, "CI-43m", 4, 1), (218, "CP-43n", 4, 1),
    (219, "CF-43c", 4, 1), (220, "CI-43d", 4, 1), (221, "CPm-3m", 5, 1), (222, "CPn-3n", 5, 2),
    (223, "CPm-3n", 5, 1), (224, "CPn-3m", 5, 2), (225, "CFm-3m", 5, 1), (226, "CFm-3c", 5, 1),
    (227, "CFd-3m", 5, 2), (228, "CFd-3c", 5, 2), (229, "CIm-3m", 5, 1), (230, "CIa-3d", 5, 1),
]

# Choices of the records with more than one: origin choices 1 and 2, and the
# three cell choices of Pc (glide c, n, a normal to b).
TWO_CHOICE_RECORDS = (48, 50, 59, 68, 70, 85, 86, 88, 125, 126, 129, 130, 133, 134, 137, 138,
                      141, 142, 201, 203, 222, 224, 227, 228)
RHOMBOHEDRAL_RECORDS = (146, 148, 155, 160, 161, 166, 167)
# Symbols with the glide e, which gemmi writes in the older letters.
E_GLIDE_SYMBOLS = {39: "Abm2", 41: "Aba2", 64: "Cmca", 67: "Cmma", 68: "Ccca"}

# Entries fixed byte for byte: number -> one list per choice of (index, x, y, z).
VERBATIM = {
    1: [[]],
    2: [[(24, "0", "0", "0")]],
    4: [[(2, "0", "1/2", "0")]],
    7: [[(26, "0", "0", "1/2")], [(26, "1/2", "0", "1/2")], [(26, "1/2", "0", "0")]],
    14: [[(2, "0", "1/2", "1/2"), (24, "0", "0", "0")]],
    43: [[(3, "0", "0", "0"), (26, "1/4", "1/4", "1/4")]],
    48: [[(3, "0", "0", "0"), (2, "0", "0", "0"), (24, "1/2", "1/2", "1/2")],
         [(3, "1/2", "1/2", "0"), (2, "1/2", "0", "1/2"), (24, "0", "0", "0")]],
    70: [[(3, "0", "0", "0"), (2, "0", "0", "0"), (24, "1/4", "1/4", "1/4")],
         [(3, "3/4", "3/4", "0"), (2, "3/4", "0", "3/4"), (24, "0", "0", "0")]],
    88: [[(20, "0", "1/2", "1/4"), (24, "0", "1/2", "1/4")],
         [(20, "3/4", "1/4", "1/4"), (24, "0", "0", "0")]],
    109: [[(20, "0", "1/2", "1/4"), (26, "0", "0", "0")]],
    110: [[(20, "0", "1/2", "1/4"), (26, "0", "0", "1/2")]],
    122: [[(44, "0", "0", "0"), (2, "1/2", "0", "3/4")]],
    141: [[(3, "1/2", "1/2", "1/2"), (20, "0", "1/2", "1/4"), (2, "1/2", "0", "3/4"),
           (24, "0", "1/2", "1/4")],
          [(3, "1/2", "0", "1/2"), (20, "1/4", "3/4", "1/4"), (2, "1/2", "0", "1/2"),
           (24, "0", "0", "0")]],
    142: [[(3, "1/2", "1/2", "1/2"), (20, "0", "1/2", "1/4"), (2, "1/2", "0", "1/4"),
           (24, "0", "1/2", "1/4")],
          [(3, "1/2", "0", "1/2"), (20, "1/4", "3/4", "1/4"), (2, "1/2", "0", "0"),
           (24, "0", "0", "0")]],
    144: [[(2, "0", "0", "1/3")]],
    146: [[(2, "0", "0", "0")]],
    148: [[(2, "0", "0", "0"), (12, "0", "0", "0")]],
    167: [[(2, "0", "0", "0"), (10, "0", "0", "1/2"), (12, "0", "0", "0")]],
    194: [[(2, "0", "0", "0"), (3, "0", "0", "1/2"), (10, "0", "0", "0"), (12, "0", "0", "0")]],
    203: [[(3, "0", "0", "0"), (2, "0", "0", "0"), (4, "0", "0", "0"), (24, "1/4", "1/4", "1/4")],
          [(3, "3/4", "3/4", "0"), (2, "3/4", "0", "3/4"), (4, "0", "0", "0"),
           (24, "0", "0", "0")]],
    220: [[(3, "1/2", "0", "1/2"), (2, "0", "1/2", "1/2"), (4, "0", "0", "0"),
           (37, "1/4", "1/4", "1/4")]],
    221: [[(3, "0", "0", "0"), (2, "0", "0", "0"), (4, "0", "0", "0"), (12, "0", "0", "0"),
           (24, "0", "0", "0")]],
    225: [[(3, "0", "0", "0"), (2, "0", "0", "0"), (4, "0", "0", "0"), (12, "0", "0", "0"),
           (24, "0", "0", "0")]],
    227: [[(3, "0", "1/2", "1/2"), (2, "1/2", "1/2", "0"), (4, "0", "0", "0"),
           (12, "3/4", "1/4", "3/4"), (24, "1/4", "1/4", "1/4")],
          [(3, "3/4", "1/4", "1/2"), (2, "1/4", "1/2", "3/4"), (4, "0", "0", "0"),
           (12, "3/4", "1/4", "1/2"), (24, "0", "0", "0")]],
    228: [[(3, "0", "1/2", "1/2"), (2, "1/2", "1/2", "0"), (4, "0", "0", "0"),
           (12, "3/4", "1/4", "3/4"), (24, "3/4", "3/4", "3/4")],
          [(3, "1/4", "3/4", "1/2"), (2, "3/4", "1/2", "1/4"), (4, "0", "0", "0"),
           (12, "3/4", "1/4", "0"), (24, "0", "0", "0")]],
    230: [[(3, "1/2", "0", "1/2"), (2, "0", "1/2", "1/2"), (4, "0", "0", "0"),
           (12, "3/4", "1/4", "1/4"), (24, "0", "0", "0")]],
}

# Complete byte strings that the table must reproduce exactly.
COMPLETE = {
    1: "01 01 43 50 31 00",
    4: "04 11 43 50 32 5F 31 00 02 01 12 01",
    7: "07 13 43 50 63 00 1A 01 01 12 1A 12 01 12 1A 12 01 01",
    230: "E6 51 43 49 61 2D 33 64 00 03 12 01 12 02 01 12 12 04 01 01 01 0C 34 14 14 18 01 01 01",
}

# Rotation indices that the entries of each family may use.
ALLOWED_ROTATIONS = {"C": (2, 3, 4, 12, 20, 24, 26, 37, 44), "H": (2, 3, 7, 10, 12, 15, 19, 22)}
# Translation bytes: numerator << 4 | denominator; zero is 0/1.
ALLOWED_TRANSLATIONS = {Q(0): 0x01, Q(1, 2): 0x12, Q(1, 3): 0x13, Q(2, 3): 0x23, Q(1, 4): 0x14,
                        Q(3, 4): 0x34}

# The library's two rotation sets, by operation index.
CUBIC_SET = [
    "x,y,z", "x,-y,-z", "-x,y,-z", "-x,-y,z", "z,x,y", "-z,x,-y", "-z,-x,y", "z,-x,-y",
    "y,z,x", "y,-z,-x", "-y,z,-x", "-y,-z,x", "y,x,-z", "-y,-x,-z", "z,-y,x", "-x,z,y",
    "-z,-y,-x", "-x,-z,-y", "x,-z,y", "z,y,-x", "-y,x,z", "x,z,-y", "-z,y,x", "y,-x,z",
    "-x,-y,-z", "-x,y,z", "x,-y,z", "x,y,-z", "-z,-x,-y", "z,-x,y", "z,x,-y", "-z,x,y",
    "-y,-z,-x", "-y,z,x", "y,-z,x", "y,z,-x", "-y,-x,z", "y,x,z", "-z,y,-x", "x,-z,-y",
    "z,y,x", "x,z,y", "-x,z,-y", "-z,-y,x", "y,-x,-z", "-x,-z,y", "z,-y,-x", "-y,x,-z",
]
HEXAGONAL_SET = [
    "x,y,z", "x-y,x,z", "-y,x-y,z", "-x,-y,z", "-x+y,-x,z", "y,-x+y,z",
    "-x+y,y,-z", "-y,-x,-z", "x,x-y,-z", "x-y,-y,-z", "y,x,-z", "-x,-x+y,-z",
    "-x,-y,-z", "-x+y,-x,-z", "y,-x+y,-z", "x,y,-z", "x-y,x,-z", "-y,x-y,-z",
    "x-y,-y,z", "y,x,z", "-x,-x+y,z", "-x+y,y,z", "-y,-x,z", "x,x-y,z",
]

# Centring translations added by the lattice builder, by lattice letter.
CENTRING = {
    "P": [],
    "F": [(Q(0), Q(1, 2), Q(1, 2)), (Q(1, 2), Q(0), Q(1, 2)), (Q(1, 2), Q(1, 2), Q(0))],
    "I": [(Q(1, 2), Q(1, 2), Q(1, 2))],
    "C": [(Q(1, 2), Q(1, 2), Q(0))],
    "B": [(Q(1, 2), Q(0), Q(1, 2))],
    "A": [(Q(0), Q(1, 2), Q(1, 2))],
    "R": [(Q(2, 3), Q(1, 3), Q(1, 3)), (Q(1, 3), Q(2, 3), Q(2, 3))],
}


def parse_rotation(triplet):
    """Integer matrix (row-major tuple of 9) of a rotation triplet such as -x+y,y,-z."""
    rows = []
    for part in triplet.split(","):
        coefficients = {"x": 0, "y": 0, "z": 0}
        sign = 1
        for ch in part:
            if ch == "-":
                sign = -1
            elif ch == "+":
                sign = 1
            else:
                coefficients[ch] += sign
                sign = 1
        rows.extend(coefficients[a] for a in "xyz")
    return tuple(rows)


def matrices(family):
    return [parse_rotation(t) for t in (CUBIC_SET if family == "C" else HEXAGONAL_SET)]


def multiply(a, b):
    """a * b for row-major 3x3 tuples."""
    return tuple(sum(a[3 * r + k] * b[3 * k + c] for k in range(3)) for r in range(3) for c in range(3))


def rotate(m, t):
    return tuple(m[3 * r] * t[0] + m[3 * r + 1] * t[1] + m[3 * r + 2] * t[2] for r in range(3))


def wrap(t):
    return tuple(x - (x.numerator // x.denominator) for x in t)


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def triplet(m, t):
    parts = []
    for r in range(3):
        s = ""
        for c, axis in enumerate("xyz"):
            v = m[3 * r + c]
            if v:
                s += ("-" if v < 0 else ("+" if s else "")) + axis
        if t[r]:
            s += "+" + str(t[r])
        parts.append(s)
    return ",".join(parts)


# ---------------------------------------------------------------------------
# Closure, in the library's scan order
# ---------------------------------------------------------------------------

def close_generators(family, generators):
    """Members of the group the generators close to, as {index: translation}, by
    the library's scan order: q over members, j over members, members added
    during a pass already taking part. Also reports whether every pair (q, j)
    gives its product the same translation modulo 1."""
    mats = matrices(family)
    n = len(mats)
    product = [[mats.index(multiply(mats[j], mats[q])) for j in range(n)] for q in range(n)]
    members = {0: (Q(0), Q(0), Q(0))}
    for index, t in generators:
        assert index not in members, "generator repeats a rotation or is the identity"
        members[index] = t
    changed = True
    while changed:
        changed = False
        for q in range(n):
            if q not in members:
                continue
            for j in range(n):
                if j not in members:
                    continue
                k = product[q][j]
                if k not in members:
                    members[k] = wrap(add(rotate(mats[j], members[q]), members[j]))
                    changed = True
    consistent = all(
        wrap(add(rotate(mats[j], members[q]), members[j])) == wrap(members[product[q][j]])
        for q in members for j in members)
    return members, consistent


def expand(family, lattice, members):
    """Every operation of the setting modulo integer translations: members times centring."""
    mats = matrices(family)
    shifts = [(Q(0), Q(0), Q(0))] + CENTRING[lattice]
    return {(mats[k], wrap(add(t, c))) for k, t in members.items() for c in shifts}


# ---------------------------------------------------------------------------
# gemmi's view of each setting
# ---------------------------------------------------------------------------

def gemmi_setting(number, choice):
    if number == 7:
        group = gemmi.SpaceGroup(PC_SETTINGS[choice - 1])
    elif number in TWO_CHOICE_RECORDS:
        group = gemmi.SpaceGroup(f"{gemmi.find_spacegroup_by_number(number).hm}:{choice}")
    elif number in RHOMBOHEDRAL_RECORDS:
        group = gemmi.SpaceGroup(f"{gemmi.find_spacegroup_by_number(number).hm}:H")
    else:
        group = gemmi.find_spacegroup_by_number(number)
        if 3 <= number <= 15:
            # unique axis b, cell choice 1
            assert group.qualifier in ("b", "b1"), group.xhm()
    assert group.number == number
    return group


def gemmi_operations(group):
    """Every operation of the general position, centring included, modulo 1."""
    den = gemmi.Op.DEN
    result = set()
    for op in group.operations():
        m = tuple(v // den for row in op.rot for v in row)
        result.add((m, wrap(tuple(Q(v, den) for v in op.tran))))
    return result


# ---------------------------------------------------------------------------
# The rule for the records not in VERBATIM
# ---------------------------------------------------------------------------

def generator_rotations(number):
    """Rotation indices of the Tables' selected generators, in the Tables' order.

    Orthorhombic 2z, 2y (mirror x,-y,z for mm2), -1; tetragonal 4z or -4z (the
    leading 2z dropped up to 129 and kept from 130), then 2y or m_y, then -1;
    trigonal 3+, the two-fold or mirror, -1; hexagonal 3+, 2z (m_z for -6), the
    two-fold or mirror, -1; cubic 2z, 2y, 3+ along [111], then y,x,-z or y,x,z,
    then -1; monoclinic, unique axis b: 2y or m_y, then -1.
    """
    cubic = [
        ((1, 1), []), ((2, 2), [24]),
        ((3, 5), [2]), ((6, 9), [26]), ((10, 15), [2, 24]),
        ((16, 24), [3, 2]), ((25, 46), [3, 26]), ((47, 74), [3, 2, 24]),
        ((75, 80), [20]), ((81, 82), [44]), ((83, 88), [20, 24]), ((89, 98), [20, 2]),
        ((99, 110), [20, 26]), ((111, 114), [44, 2]), ((115, 120), [44, 26]),
        ((121, 122), [44, 2]), ((123, 129), [20, 2, 24]), ((130, 142), [3, 20, 2, 24]),
        ((195, 199), [3, 2, 4]), ((200, 206), [3, 2, 4, 24]), ((207, 214), [3, 2, 4, 12]),
        ((215, 220), [3, 2, 4, 37]), ((221, 230), [3, 2, 4, 12, 24]),
    ]
    hexagonal = [
        ((143, 146), [2]), ((147, 148), [2, 12]),
        ((149, 149), [2, 7]), ((150, 150), [2, 10]), ((151, 151), [2, 7]), ((152, 152), [2, 10]),
        ((153, 153), [2, 7]), ((154, 155), [2, 10]),
        ((156, 156), [2, 22]), ((157, 157), [2, 19]), ((158, 158), [2, 22]),
        ((159, 159), [2, 19]), ((160, 161), [2, 22]),
        ((162, 163), [2, 7, 12]), ((164, 167), [2, 10, 12]),
        ((168, 173), [2, 3]), ((174, 174), [2, 15]), ((175, 176), [2, 3, 12]),
        ((177, 182), [2, 3, 10]), ((183, 186), [2, 3, 22]), ((187, 188), [2, 15, 22]),
        ((189, 190), [2, 15, 10]), ((191, 194), [2, 3, 10, 12]),
    ]
    for (low, high), indices in cubic + hexagonal:
        if low <= number <= high:
            return indices
    raise KeyError(number)


def rule_entries(number, name, choice):
    family = name[0]
    mats = matrices(family)
    tables = tables_translations(number, choice)
    generators = [(index, tables[mats[index]]) for index in generator_rotations(number)]
    members, consistent = close_generators(family, generators)
    assert consistent, f"record {number} choice {choice}: the Tables' generators depend on scan order"
    wrong = [triplet(mats[k], t) for k, t in members.items() if tables[mats[k]] != t]
    assert not wrong, f"record {number} choice {choice}: closes to {wrong}, not the Tables' triplets"
    return generators


def verbatim_entries(number, choice):
    return [(index, tuple(Q(v) for v in t)) for index, *t in VERBATIM[number][choice - 1]]


# ---------------------------------------------------------------------------
# Packing, checking, writing
# ---------------------------------------------------------------------------

def build():
    """[(number, name, G, N, [choice entries...])] for all 230 records."""
    records = []
    for number, name, g, n in KEY:
        blocks = []
        for choice in range(1, n + 1):
            if number in VERBATIM:
                entries = verbatim_entries(number, choice)
            else:
                entries = rule_entries(number, name, choice)
            assert len(entries) == g, f"record {number}: {len(entries)} generators, key says {g}"
            blocks.append(entries)
        if number in VERBATIM:
            assert len(VERBATIM[number]) == n, number
        records.append((number, name, g, n, blocks))
    return records


def record_bytes(number, name, g, n, blocks):
    out = [number, g << 4 | n] + [ord(ch) for ch in name] + [0]
    for entries in blocks:
        for index, t in entries:
            out.append(index)
            out.extend(ALLOWED_TRANSLATIONS[x] for x in t)
    return out


def check(records):
    table = []
    offsets = {}
    for number, name, g, n, blocks in records:
        offsets[number] = len(table)
        table.extend(record_bytes(number, name, g, n, blocks))
    assert [r[0] for r in records] == list(range(1, 231))
    assert len(table) == TABLE_BYTES, len(table)
    assert offsets[230] == LAST_RECORD_OFFSET, offsets[230]
    for number, text in COMPLETE.items():
        expected = bytes.fromhex(text)
        start = offsets[number]
        assert bytes(table[start:start + len(expected)]) == expected, number
        assert start + len(expected) == offsets.get(number + 1, TABLE_BYTES), number

    dependent = set()
    dependent_settings = 0
    for number, name, g, n, blocks in records:
        family, lattice = name[0], name[1]
        symbol = gemmi_setting(number, 1).short_name()
        if number in RHOMBOHEDRAL_RECORDS:
            symbol = "R" + symbol[1:]  # gemmi marks hexagonal axes with H
        ours = name[1:].replace("_", "")
        assert ours == symbol or ("e" in ours and E_GLIDE_SYMBOLS.get(number) == symbol), name
        assert family in "CH" and lattice in ("PAICF" if family == "C" else "PR"), name
        assert 3 <= len(name) <= 11 and name.isascii() and "\0" not in name, name
        assert (n == 3) == (number == 7) and (n == 2) == (number in TWO_CHOICE_RECORDS), number
        for choice, entries in enumerate(blocks, start=1):
            for index, t in entries:
                assert index in ALLOWED_ROTATIONS[family], (number, index)
                assert all(x in ALLOWED_TRANSLATIONS for x in t), (number, t)
            if choice == 2 and number in TWO_CHOICE_RECORDS:
                assert entries[-1] == (24, (Q(0), Q(0), Q(0))), number
            members, consistent = close_generators(family, entries)
            if not consistent:
                dependent.add(number)
                dependent_settings += 1
            group = gemmi_setting(number, choice)
            ours = expand(family, lattice, members)
            theirs = gemmi_operations(group)
            mats = matrices(family)
            assert ours == theirs, (
                f"record {number} choice {choice} {name} ({group.xhm()}): "
                f"missing {sorted(triplet(*o) for o in theirs - ours)}, "
                f"extra {sorted(triplet(*o) for o in ours - theirs)}")
            assert len(members) * (1 + len(CENTRING[lattice])) == len(theirs), number
    # Only the verbatim records may close differently depending on scan order.
    assert dependent <= set(VERBATIM), sorted(dependent - set(VERBATIM))
    # 43, 70, 88, 109, 110, 122, 141, 142, 203, 220, 227, 228, 230: 20 settings.
    assert dependent_settings == 20 and len(dependent) == 13, sorted(dependent)
    return table, offsets, dependent


def render(records, dependent):
    derivation = (
        "Records " + ", ".join(str(n) for n in sorted(VERBATIM)) + " are fixed entry by "
        "entry; they include every record whose closure depends on the exact entries and not "
        "only on the group they generate (" + ", ".join(str(n) for n in sorted(dependent)) +
        "). The others hold the International Tables' selected generators of their setting, "
        "in the Tables' order, without the identity and the lattice translations, and without "
        "the leading two-fold about c in 75-129. Each translation is the one that the Tables' "
        "(0,0,0)+ list of the general position gives that rotation, as libccp4-data's "
        "symop.lib copies it (syminfo.lib for the primitive settings that symop.lib lacks; 68 "
        "choice 2 is choice 1 moved by the Tables' origin shift), so that each of these "
        "settings closes to the Tables' triplets whatever the scan order. The script checks "
        "every setting against gemmi's general position. Each entry line ends with the "
        "operation it stands for.")
    lines = [
        "// Generated by tools/generator_table.py; do not edit by hand, rerun the script.",
        "//",
        "// The packed catalogue: 230 records back to back, each number, counts",
        "// (G << 4 | N), name with its NUL, then N blocks of G entries (rotation",
        "// index, x, y, z translation bytes as numerator << 4 | denominator).",
        "//",
    ] + ["// " + line for line in textwrap.wrap(derivation, 85)]
    lines = [line.rstrip() for line in lines]
    lines += [
        "#pragma once",
        "",
        "#include <array>",
        "#include <cstdint>",
        "",
        "namespace vantor {",
        "",
        f"inline constexpr int kGeneratorTableBytes = {TABLE_BYTES};",
        "",
        "inline constexpr std::array<std::uint8_t, kGeneratorTableBytes> kGeneratorTable = {",
    ]
    for number, name, g, n, blocks in records:
        mats = matrices(name[0])
        head = [f"0x{number:02X}", f"0x{(g << 4 | n):02X}"] + [f"'{ch}'" for ch in name] + ["0x00"]
        lines.append(f"    // {number} {name}")
        lines.append("    " + ", ".join(head) + ",")
        for choice, entries in enumerate(blocks, start=1):
            for index, t in entries:
                entry = [f"0x{index:02X}"] + [f"0x{ALLOWED_TRANSLATIONS[x]:02X}" for x in t]
                note = triplet(mats[index], t)
                if n > 1:
                    note = f"choice {choice}: {note}"
                lines.append("    " + ", ".join(entry) + ",  // " + note)
    lines += ["};", "", "}  // namespace vantor", ""]
    return "\n".join(lines)


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    target = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "src/catalogue/generator_table.h"
    records = build()
    table, offsets, dependent = check(records)
    text = render(records, dependent)
    target.write_text(text)
    print(f"{target}: {len(table)} bytes, record 230 at {offsets[230]}, "
          f"256 settings match gemmi; scan-order dependent: {sorted(dependent)}")


if __name__ == "__main__":
    main()
