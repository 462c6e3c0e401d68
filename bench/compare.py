#!/usr/bin/python3
"""Times one lattice request of ours against the libraries a user would pick instead.

For each structure, four sides measured in turn, round after round, in one
run: ours (the current edition's makeLatticeC through JNI, from a Java
harness that stays up for the whole run, bench/jni/JniBench.java), the floor
(the same request through a build of the library whose expansion is a copy of
its result: the JNI traffic alone), gemmi's
SmallStructure.get_all_unit_cell_sites() from Python, and Jmol's
Symmetry.getEquivPoints per atom in the same JVM as ours. The measuring
threads (this process and the harness's request thread) are pinned to one
core; each round starts with another side. The table gives the median of each
side's time and the medians of the per-round ratios, since the core's speed
changes between two levels every few seconds.

Then the CIF path: readCIF and makeLatticeC of the legacy edition from Java
(bench/jni/CifBench.java) against gemmi's reading and expansion of four
corpus files, alternating, medians of per-round ratios.

Run with Debian's python3 (/usr/bin/python3), which carries python3-gemmi;
bench/compare.sh builds what this needs and passes the paths.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

import gemmi

LARGEST_FILE = "9009232.cif"
LARGEST_CASE = "corpus_9009232_C2c"
TRIGONAL_FILE = "2000695.cif"
TRIGONAL_CASE = "corpus_2000695_R-3"
SIDES = ("ours", "floor", "gemmi", "jmol")


class Structure:
    def __init__(self, name, group, choice, hm, cell, sites, note=""):
        self.name = name
        self.group = group
        self.choice = choice
        self.hm = hm
        self.cell = cell  # a, b, c, alpha, beta, gamma
        self.sites = sites  # (label, x, y, z)
        self.note = note

    def gemmi(self):
        st = gemmi.SmallStructure()
        st.cell = gemmi.UnitCell(*self.cell)
        st.spacegroup_hm = self.hm
        for label, x, y, z in self.sites:
            site = gemmi.SmallStructure.Site()
            site.label = label
            site.fract = gemmi.Fractional(x, y, z)
            st.add_site(site)
        st.setup_cell_images()
        return st


# The structures of bench/structures.h, with the same arithmetic for the sites.
def rock_salt():
    return Structure("rock_salt_Fm3m", 225, 1, "F m -3 m", (5.64, 5.64, 5.64, 90, 90, 90),
                     [("Na", 0.0, 0.0, 0.0), ("Cl", 0.5, 0.5, 0.5)])


def five_general():
    return Structure("five_general_Fm3m", 225, 1, "F m -3 m", (10, 10, 10, 90, 90, 90),
                     [("G%d" % (i + 1), 0.01 + 0.05 * i, 0.13, 0.27) for i in range(5)])


def p21c(atoms):
    sites = [("C%d" % (i + 1), 0.013 + 0.0097 * i, 0.021 + 0.0071 * ((i * 37) % 100),
              0.017 + 0.0043 * ((i * 61) % 100)) for i in range(atoms)]
    # Our request takes no angles; gemmi and Jmol are given a right-angled cell.
    return Structure("%d_atoms_P21c" % atoms, 14, 1, "P 1 21/c 1", (12.3, 9.8, 15.1, 90, 90, 90), sites,
                     "our request takes no angles; gemmi and Jmol are given beta = 90")


def largest_corpus(corpus):
    """The largest corpus structure whose cell fits 1000 atoms (by gemmi's count), read by gemmi.

    The file is in A 1 2/a 1, a setting of No. 15 that our catalogue does not
    hold; every side gets it in C 1 2/c 1 (a' = c, b' = -b, c' = a), the same
    crystal in the setting of our record 15.
    """
    st = gemmi.read_small_structure(os.path.join(corpus, LARGEST_FILE))
    if st.spacegroup_hm != "A 1 2/a 1":
        raise SystemExit("%s: expected A 1 2/a 1, found %s" % (LARGEST_FILE, st.spacegroup_hm))
    c = st.cell
    sites = [(s.label, s.fract.z, (-s.fract.y) % 1.0, s.fract.x) for s in st.sites]
    return Structure(LARGEST_CASE, 15, 1, "C 1 2/c 1", (c.c, c.b, c.a, 90, c.beta, 90), sites,
                     "the file's A 1 2/a 1 (120 sites), given to every side as C 1 2/c 1 (a' = c, b' = -b, "
                     "c' = a), the setting of our record 15")


def trigonal_corpus(corpus):
    """COD 2000695 as the file gives it: R -3 on hexagonal axes, our record 148."""
    st = gemmi.read_small_structure(os.path.join(corpus, TRIGONAL_FILE))
    if st.spacegroup_hm != "R -3 :H":
        raise SystemExit("%s: expected R -3 :H, found %s" % (TRIGONAL_FILE, st.spacegroup_hm))
    c = st.cell
    sites = [(s.label, s.fract.x, s.fract.y, s.fract.z) for s in st.sites]
    return Structure(TRIGONAL_CASE, 148, 1, "R -3 :H", (c.a, c.b, c.c, c.alpha, c.beta, c.gamma), sites)


def check_largest(corpus):
    """The corpus case is the largest entry of the manifest that fits 1000 atoms."""
    best = None
    with open(os.path.join(corpus, "MANIFEST.tsv"), encoding="utf-8") as manifest:
        header = manifest.readline().rstrip("\n").split("\t")
        for line in manifest:
            row = dict(zip(header, line.rstrip("\n").split("\t")))
            if row["gemmi_cell_sites"].isdigit() and int(row["gemmi_cell_sites"]) <= 1000:
                if best is None or int(row["gemmi_cell_sites"]) > int(best["gemmi_cell_sites"]):
                    best = row
    if best is None or best["file"] != LARGEST_FILE:
        raise SystemExit("the largest corpus structure that fits 1000 atoms is now %s, not %s"
                         % (best and best["file"], LARGEST_FILE))


def structures_of(corpus):
    check_largest(corpus)
    return [rock_salt(), five_general(), p21c(10), p21c(100), p21c(250), largest_corpus(corpus),
            trigonal_corpus(corpus)]


def write_structures(structures, path):
    with open(path, "w", encoding="utf-8") as out:
        for s in structures:
            out.write("structure %s %d %d %r %r %r %r %r %r %d %s\n" % (
                s.name, s.group, s.choice, s.cell[0], s.cell[1], s.cell[2], s.cell[3], s.cell[4], s.cell[5],
                len(s.sites), s.hm))
            for label, x, y, z in s.sites:
                out.write("%s %r %r %r\n" % (label, x, y, z))


# ---------------------------------------------------------------------------
# The sides

def time_gemmi(st, seconds):
    count = 0
    sites = None
    began = time.perf_counter()
    while True:
        for _ in range(4):
            sites = st.get_all_unit_cell_sites()
        count += 4
        elapsed = time.perf_counter() - began
        if elapsed >= seconds:
            return elapsed / count * 1e6, len(sites)


class JavaHarness:
    """A Java harness, kept up for the whole run; the thread that runs its requests pinned to `core`."""

    def __init__(self, command, core):
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        ready = self.process.stdout.readline().split()
        if len(ready) != 2 or ready[0] != "ready":
            raise SystemExit("the JNI harness did not start: %r" % ready)
        self.pinned = int(ready[1]) > 0 and subprocess.run(
            ["taskset", "-p", "-c", str(core), ready[1]], capture_output=True).returncode == 0

    def ask(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        return self.process.stdout.readline().split()

    def lines(self, n):
        return [self.process.stdout.readline().split() for _ in range(n)]

    def close(self):
        self.process.stdin.write("quit\n")
        self.process.stdin.close()
        self.process.wait()


class Harness(JavaHarness):
    """bench/jni/JniBench.java: ours, the floor and Jmol."""

    def __init__(self, java, classes, driver_classes, library, floor_library, structures_file, core):
        super().__init__([java, "-cp", classes, "vantorbench.JniBench", structures_file, driver_classes, library,
                          floor_library], core)

    def time(self, name, side, seconds):
        answer = self.ask("time %s %s %g" % (name, side, seconds))
        if len(answer) != 5 or answer[0] != name:
            raise SystemExit("JNI harness: %r" % answer)
        return float(answer[2]), int(answer[3])

    def cell(self, name, side):
        return self.lines(int(self.ask("dump %s %s" % (name, side))[0]))


def print_table(header, rows, notes):
    """A Markdown table, then its notes as a list."""
    widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
    line = lambda r: "| " + " | ".join(str(v).ljust(w) for v, w in zip(r, widths)) + " |"
    print(line(header))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print(line(r))
    for n in notes:
        print("- " + n)


# ---------------------------------------------------------------------------
# The CIF path: reading a file and expanding it

CIF_FILES = ("2310261.cif", "4319975.cif", "2000695.cif", "9014915.cif")
CIF_GOAL = 0.4  # ours at most this share of gemmi's time on every file


def time_gemmi_cif(path, seconds):
    count = 0
    sites = None
    began = time.perf_counter()
    while True:
        for _ in range(4):
            sites = gemmi.read_small_structure(path).get_all_unit_cell_sites()
        count += 4
        elapsed = time.perf_counter() - began
        if elapsed >= seconds:
            return elapsed / count * 1e6, len(sites)


def compare_cif(args, core):
    """The CIF table: per file, medians of the rounds and of the per-round ratios."""
    paths = [os.path.join(args.corpus, f) for f in CIF_FILES]
    harness = JavaHarness([args.java, "-Djava.library.path=" + args.cif_library_path, "-cp", args.cif_classes,
                           "vantorbench.CifBench"] + paths, core)
    try:
        agree = {}
        for path in paths:
            ours = harness.lines(int(harness.ask("dump " + path)[0]))
            agree[path] = same_cell(ours, gemmi.read_small_structure(path).get_all_unit_cell_sites())
        samples = {p: {"gemmi": [], "ours": [], "read": [], "ratio": []} for p in paths}
        atoms = {p: {} for p in paths}
        for round_ in range(args.rounds):
            for path in paths:
                order = ("gemmi", "ours") if round_ % 2 == 0 else ("ours", "gemmi")
                took = {}
                for side in order:
                    if side == "gemmi":
                        took[side], atoms[path][side] = time_gemmi_cif(path, args.seconds)
                    else:
                        answer = harness.ask("time %s %g" % (path, args.seconds))
                        took[side], atoms[path][side] = float(answer[0]), int(answer[1])
                    samples[path][side].append(took[side])
                samples[path]["ratio"].append(took["ours"] / took["gemmi"])
                samples[path]["read"].append(float(harness.ask("read %s %g" % (path, args.seconds))[0]))
    finally:
        harness.close()

    print()
    print("CIF path, microseconds per file read and expanded, median of %d alternating rounds (gemmi %s)"
          % (args.rounds, gemmi.__version__))
    header = ("file", "cell atoms ours/gemmi", "gemmi us", "ours us", "of it readCIF us", "ours/gemmi", "goal")
    rows = []
    notes = []
    met = True
    for path in paths:
        name = os.path.basename(path)
        ratio = statistics.median(samples[path]["ratio"])
        met = met and ratio <= CIF_GOAL
        rows.append((name, "%s / %s" % (atoms[path]["ours"], atoms[path]["gemmi"]),
                     "%.1f" % statistics.median(samples[path]["gemmi"]),
                     "%.1f" % statistics.median(samples[path]["ours"]),
                     "%.1f" % statistics.median(samples[path]["read"]), "%.2f" % ratio,
                     "met" if ratio <= CIF_GOAL else "MISSED"))
        if not agree[path]:
            notes.append("%s: our cell differs from gemmi's" % name)
        v = samples[path]["ratio"]
        if len(v) > 1:
            notes.append("%s: per-round ratios from %.2f to %.2f" % (name, min(v), max(v)))
    print_table(header, rows, notes)
    print("- gemmi: read_small_structure(path).get_all_unit_cell_sites() from Python; ours: readCIF then "
          "makeLatticeC from Java, the legacy edition (readCIF alone timed apart, after each round); goal: ours "
          "at most %.1f of gemmi's time" % CIF_GOAL)
    return met


# ---------------------------------------------------------------------------
# The results themselves, once: the same atoms on both sides?

def same_cell(ours, theirs):
    """True when every gemmi site has one of our atoms at the same place (mod 1), and the counts agree."""
    if len(ours) != len(theirs):
        return False
    remaining = [tuple(float(v) for v in atom[1:4]) for atom in ours]
    for site in theirs:
        f = (site.fract.x, site.fract.y, site.fract.z)
        for k, p in enumerate(remaining):
            if all(abs((p[i] - f[i]) - round(p[i] - f[i])) < 1e-6 for i in range(3)):
                del remaining[k]
                break
        else:
            return False
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--dump", metavar="CASE", help="print one structure (cell, then label x y z per site, "
                        "exact) and stop; for a benchmark of the same structure")
    parser.add_argument("--java")
    parser.add_argument("--classes", help="class path of the JNI harness and Jmol")
    parser.add_argument("--driver-classes", help="folder of the harness's Driver and the current Vantor")
    parser.add_argument("--library", help="the current edition's libOrrinVantor.so")
    parser.add_argument("--floor-library", help="the floor build's libOrrinVantor.so")
    parser.add_argument("--corpus", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                                         "corpus", "cif"))
    parser.add_argument("--cif-classes", help="class path of CifBench and the legacy Vantor")
    parser.add_argument("--cif-library-path", help="folder of the legacy edition's libOrrinVantor.so")
    parser.add_argument("--only-cif", action="store_true", help="only the CIF path")
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--seconds", type=float, default=0.1, help="per side and round")
    parser.add_argument("--core", type=int, help="the core to pin to (default: the last one this process may use)")
    args = parser.parse_args()

    structures = structures_of(args.corpus)
    if args.dump:
        write_structures([s for s in structures if s.name == args.dump], "/dev/stdout")
        return 0
    cores = sorted(os.sched_getaffinity(0))
    core = args.core if args.core is not None else cores[-1]
    os.sched_setaffinity(0, {core})
    if args.only_cif:
        compare_cif(args, core)
        return 0
    if not (args.java and args.classes and args.driver_classes and args.library and args.floor_library):
        parser.error("--java, --classes, --driver-classes, --library and --floor-library are needed")
    gemmi_structures = {s.name: s.gemmi() for s in structures}

    with tempfile.TemporaryDirectory() as scratch:
        structures_file = os.path.join(scratch, "structures.txt")
        write_structures(structures, structures_file)
        harness = Harness(args.java, args.classes, args.driver_classes, args.library, args.floor_library,
                          structures_file, core)
        try:
            agree, floor_agrees = {}, {}
            for s in structures:
                ours = harness.cell(s.name, "ours")
                agree[s.name] = same_cell(ours, gemmi_structures[s.name].get_all_unit_cell_sites())
                floor_agrees[s.name] = harness.cell(s.name, "floor") == ours
            samples = {s.name: {side: [] for side in SIDES} for s in structures}
            atoms = {s.name: {} for s in structures}
            for round_ in range(args.rounds):
                for s in structures:
                    order = SIDES[round_ % len(SIDES):] + SIDES[:round_ % len(SIDES)]
                    for side in order:
                        if side == "gemmi":
                            us, n = time_gemmi(gemmi_structures[s.name], args.seconds)
                        else:
                            us, n = harness.time(s.name, side, args.seconds)
                        samples[s.name][side].append(us)
                        atoms[s.name][side] = n
        finally:
            harness.close()

    print()
    print("Lattice request, microseconds per request (medians of %d rounds) and medians of the per-round ratios; "
          "one core of %d (%s), gemmi %s, Jmol from libjmol-java"
          % (args.rounds, len(cores), "measuring threads pinned to core %d" % core if harness.pinned
             else "the Java side not pinned", gemmi.__version__))
    header = ("case", "atoms ours/gemmi/Jmol", "ours us", "floor us", "gemmi us", "Jmol us", "ours/gemmi",
              "ours/Jmol")
    rows, notes = [], []
    for s in structures:
        v = samples[s.name]
        med = {side: statistics.median(v[side]) for side in SIDES}
        ratio = lambda peer: statistics.median(o / p for o, p in zip(v["ours"], v[peer]))
        n = atoms[s.name]
        rows.append((s.name, "%d / %d / %d" % (n["ours"], n["gemmi"], n["jmol"]), "%.2f" % med["ours"],
                     "%.2f" % med["floor"], "%.2f" % med["gemmi"], "%.2f" % med["jmol"], "%.2f" % ratio("gemmi"),
                     "%.2f" % ratio("jmol")))
        if s.note:
            notes.append("%s: %s" % (s.name, s.note))
        if n["ours"] != n["gemmi"] or n["ours"] != n["jmol"]:
            notes.append("%s: gemmi and Jmol merge images closer than a distance, we those within 0.1 length units "
                         "per axis, so the counts differ" % s.name)
        elif not agree[s.name]:
            notes.append("%s: same count, but the positions differ from gemmi's" % s.name)
        if not floor_agrees[s.name]:
            notes.append("%s: THE FLOOR BUILD GIVES ANOTHER CELL" % s.name)
    print_table(header, rows, notes)
    print("- ours and the floor: from Java, the asymmetric unit put into the arrays, the fields set, makeLatticeC, "
          "the count read; the floor is the same request with each atom's images copied from a table instead of "
          "made. gemmi from Python: the call and the Site objects it returns (its cell images set up once). Jmol: "
          "getEquivPoints per atom, each a new list and point (space group and cell set up once)")
    if args.cif_classes and args.cif_library_path:
        compare_cif(args, core)
    return 0


if __name__ == "__main__":
    sys.exit(main())
