#!/usr/bin/python3
"""Times one lattice request of ours against gemmi's on the same structures.

For each structure: gemmi's SmallStructure.get_all_unit_cell_sites() from
Python, our makeLatticeC end to end through JNI from a Java harness that stays
up for the whole run (bench/jni/JniBench.java), and our bare makeLattice from
the Google Benchmark binary. The three are measured in turn, round after
round, in one run, and the table shows the median of the rounds.

Then the CIF path on four corpus files: gemmi's
read_small_structure(path).get_all_unit_cell_sites() against our readCIF
then makeLatticeC through the legacy edition (bench/jni/CifBench.java),
alternating in each round; the table shows the median of the per-round
ratios, since the machine's speed may change between rounds.

Run with Debian's python3 (/usr/bin/python3), which carries python3-gemmi;
bench/compare.sh builds what this needs and passes the paths.
"""

import argparse
import json
import math
import os
import statistics
import subprocess
import sys
import tempfile
import time

import gemmi

CORPUS_FILE = "9009232.cif"
CORPUS_CASE = "corpus_9009232_C2c"
BARE_NAMES = {  # our case name -> the Google Benchmark name
    "rock_salt_Fm3m": "expand/rock_salt_Fm3m",
    "five_general_Fm3m": "expand/five_general_Fm3m",
    "hundred_atoms_P21c": "expand/hundred_atoms_P21c",
    CORPUS_CASE: "expand/" + CORPUS_CASE,
}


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


def hundred_p21c():
    sites = [("C%d" % (i + 1), 0.013 + 0.0097 * i, 0.021 + 0.0071 * ((i * 37) % 100),
              0.017 + 0.0043 * ((i * 61) % 100)) for i in range(100)]
    # Our request takes no angles; gemmi is given a right-angled cell.
    return Structure("hundred_atoms_P21c", 14, 1, "P 1 21/c 1", (12.3, 9.8, 15.1, 90, 90, 90), sites,
                     "our request takes no angles; gemmi is given beta = 90")


def largest_corpus(corpus):
    """The largest corpus structure whose cell fits 1000 atoms (by gemmi's count), read by gemmi.

    The file is in A 1 2/a 1, a setting of No. 15 that our catalogue does not
    hold; both sides get it in C 1 2/c 1 (a' = c, b' = -b, c' = a), the same
    crystal in the setting of our record 15.
    """
    st = gemmi.read_small_structure(os.path.join(corpus, CORPUS_FILE))
    if st.spacegroup_hm != "A 1 2/a 1":
        raise SystemExit("%s: expected A 1 2/a 1, found %s" % (CORPUS_FILE, st.spacegroup_hm))
    c = st.cell
    sites = [(s.label, s.fract.z, (-s.fract.y) % 1.0, s.fract.x) for s in st.sites]
    return Structure(CORPUS_CASE, 15, 1, "C 1 2/c 1", (c.c, c.b, c.a, 90, c.beta, 90), sites,
                     "the file's A 1 2/a 1 (120 sites), given to both as C 1 2/c 1 (a' = c, b' = -b, c' = a), "
                     "the setting of our record 15")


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
    if best is None or best["file"] != CORPUS_FILE:
        raise SystemExit("the largest corpus structure that fits 1000 atoms is now %s, not %s"
                         % (best and best["file"], CORPUS_FILE))


def write_structures(structures, path):
    with open(path, "w", encoding="utf-8") as out:
        for s in structures:
            out.write("structure %s %d %d %r %r %r %d\n" % (s.name, s.group, s.choice, s.cell[0], s.cell[1],
                                                           s.cell[2], len(s.sites)))
            for label, x, y, z in s.sites:
                out.write("%s %r %r %r\n" % (label, x, y, z))


# ---------------------------------------------------------------------------
# The three timings

def time_gemmi(st, min_seconds):
    count = 0
    sites = None
    began = time.perf_counter()
    while True:
        for _ in range(4):
            sites = st.get_all_unit_cell_sites()
        count += 4
        elapsed = time.perf_counter() - began
        if elapsed >= min_seconds:
            return elapsed / count * 1e6, len(sites)


class Jni:
    """A Java harness, kept up for the whole run."""

    def __init__(self, java, classes, library_path, *arguments, main="vantorbench.JniBench"):
        self.process = subprocess.Popen(
            [java, "-Djava.library.path=" + library_path, "-cp", classes, main] + list(arguments),
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        ready = self.process.stdout.readline().strip()
        if ready != "ready":
            raise SystemExit("the JNI harness did not start: %r" % ready)

    def ask(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        return self.process.stdout.readline().split()

    def time(self, name, min_seconds):
        answer = self.ask("time %s %g" % (name, min_seconds))
        if len(answer) != 4 or answer[0] != name:
            raise SystemExit("JNI harness: %r" % answer)
        return float(answer[1]), int(answer[2])

    def cell(self, name):
        n = int(self.ask("dump " + name)[0])
        return [self.process.stdout.readline().split() for _ in range(n)]

    def close(self):
        self.process.stdin.write("quit\n")
        self.process.stdin.close()
        self.process.wait()


def bare_names(binary):
    if not binary or not os.path.exists(binary):
        return set()
    listing = subprocess.run([binary, "--benchmark_list_tests=true"], capture_output=True, text=True, check=True)
    return set(listing.stdout.split())


def time_bare(binary, benchmark, min_seconds):
    result = subprocess.run([binary, "--benchmark_filter=^%s$" % benchmark, "--benchmark_format=json",
                             "--benchmark_min_time=%g" % min_seconds], capture_output=True, text=True, check=True)
    run = json.loads(result.stdout)["benchmarks"][0]
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[run.get("time_unit", "ns")]
    return run["real_time"] * scale, int(run.get("atoms", 0))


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
CIF_GOAL = 0.7  # ours at most this share of gemmi's time on every file


def time_gemmi_cif(path, min_seconds):
    count = 0
    sites = None
    began = time.perf_counter()
    while True:
        for _ in range(4):
            sites = gemmi.read_small_structure(path).get_all_unit_cell_sites()
        count += 4
        elapsed = time.perf_counter() - began
        if elapsed >= min_seconds:
            return elapsed / count * 1e6, len(sites)


def compare_cif(args):
    """The CIF table: per file, medians of the rounds and of the per-round ratios."""
    paths = [os.path.join(args.corpus, f) for f in CIF_FILES]
    harness = Jni(args.java, args.cif_classes, args.cif_library_path, *paths, main="vantorbench.CifBench")
    try:
        agree = {}
        for path in paths:
            lines = harness.ask("dump " + path)
            n = int(lines[0])
            ours = [harness.process.stdout.readline().split() for _ in range(n)]
            agree[path] = same_cell(ours, gemmi.read_small_structure(path).get_all_unit_cell_sites())
        samples = {p: {"gemmi": [], "ours": [], "read": [], "ratio": []} for p in paths}
        atoms = {p: {} for p in paths}
        for round_ in range(args.rounds):
            for path in paths:
                order = ("gemmi", "ours") if round_ % 2 == 0 else ("ours", "gemmi")
                took = {}
                for side in order:
                    if side == "gemmi":
                        took[side], atoms[path][side] = time_gemmi_cif(path, args.min_seconds)
                    else:
                        answer = harness.ask("time %s %g" % (path, args.min_seconds))
                        took[side], atoms[path][side] = float(answer[0]), int(answer[1])
                    samples[path][side].append(took[side])
                samples[path]["ratio"].append(took["ours"] / took["gemmi"])
                samples[path]["read"].append(float(harness.ask("read %s %g" % (path, args.min_seconds))[0]))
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
    parser.add_argument("--classes", help="class path of the JNI harness and the current Vantor")
    parser.add_argument("--library-path", help="folder of the current edition's libOrrinVantor.so")
    parser.add_argument("--bench", help="the Google Benchmark binary lattice_bench")
    parser.add_argument("--corpus", default=os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                         "..", "..", "shared", "corpus", "cif"))
    parser.add_argument("--cif-classes", help="class path of CifBench and the legacy Vantor")
    parser.add_argument("--cif-library-path", help="folder of the legacy edition's libOrrinVantor.so")
    parser.add_argument("--only-cif", action="store_true", help="only the CIF path")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--min-seconds", type=float, default=0.3, help="per measurement")
    args = parser.parse_args()

    if args.only_cif:
        compare_cif(args)
        return 0
    check_largest(args.corpus)
    structures = [rock_salt(), five_general(), hundred_p21c(), largest_corpus(args.corpus)]
    if args.dump:
        write_structures([s for s in structures if s.name == args.dump], "/dev/stdout")
        return 0
    if not (args.java and args.classes and args.library_path):
        parser.error("--java, --classes and --library-path are needed for the comparison")
    gemmi_structures = {s.name: s.gemmi() for s in structures}
    available = bare_names(args.bench)

    with tempfile.TemporaryDirectory() as scratch:
        structures_file = os.path.join(scratch, "structures.txt")
        write_structures(structures, structures_file)
        jni = Jni(args.java, args.classes, args.library_path, structures_file)
        try:
            agree = {s.name: same_cell(jni.cell(s.name), gemmi_structures[s.name].get_all_unit_cell_sites())
                     for s in structures}
            samples = {s.name: {"gemmi": [], "jni": [], "bare": []} for s in structures}
            atoms = {s.name: {} for s in structures}
            for round_ in range(args.rounds):
                for s in structures:
                    # Each round starts with another of the three, so none always runs first.
                    order = ["gemmi", "jni", "bare"]
                    order = order[round_ % 3:] + order[:round_ % 3]
                    for side in order:
                        if side == "gemmi":
                            us, n = time_gemmi(gemmi_structures[s.name], args.min_seconds)
                        elif side == "jni":
                            us, n = jni.time(s.name, args.min_seconds)
                        elif BARE_NAMES[s.name] in available:
                            us, n = time_bare(args.bench, BARE_NAMES[s.name], args.min_seconds)
                        else:
                            continue
                        samples[s.name][side].append(us)
                        atoms[s.name][side] = n
        finally:
            jni.close()

    cores = len(os.sched_getaffinity(0))
    print()
    print("Lattice request, microseconds per request, median of %d alternating rounds (nproc %d, %s)"
          % (args.rounds, cores, "gemmi " + gemmi.__version__))
    header = ("case", "atoms ours/gemmi", "gemmi us", "ours bare us", "ours JNI us", "gemmi/JNI")
    rows = []
    notes = []
    for s in structures:
        med = {side: statistics.median(v) if v else math.nan for side, v in samples[s.name].items()}
        ours_n = atoms[s.name].get("jni")
        gemmi_n = atoms[s.name].get("gemmi")
        rows.append((s.name, "%s / %s" % (ours_n, gemmi_n), "%.2f" % med["gemmi"],
                     "%.2f" % med["bare"] if samples[s.name]["bare"] else "n/a", "%.2f" % med["jni"],
                     "%.1f" % (med["gemmi"] / med["jni"])))
        if s.note:
            notes.append("%s: %s" % (s.name, s.note))
        if ours_n != gemmi_n:
            notes.append("%s: gemmi merges images closer than a distance, we those within 0.1 length units per "
                         "axis, so the counts differ" % s.name)
        elif not agree[s.name]:
            notes.append("%s: same count, but the positions differ from gemmi's" % s.name)
        for side in ("gemmi", "jni"):
            v = samples[s.name][side]
            if len(v) > 1 and (max(v) - min(v)) > 0.2 * med[side]:
                notes.append("%s: %s rounds spread from %.2f to %.2f us" % (s.name, side, min(v), max(v)))
        if not samples[s.name]["bare"]:
            notes.append("%s: no %s in the benchmark binary" % (s.name, BARE_NAMES[s.name]))
    print_table(header, rows, notes)
    print("- gemmi is timed from Python (the call and the Site objects it returns; the cell images, its symmetry "
          "operations, set up once outside the timing); ours through JNI from Java (arrays filled, "
          "makeLatticeC, a new String per input atom) and bare (the Google Benchmark of makeLattice)")
    if args.cif_classes and args.cif_library_path:
        compare_cif(args)
    return 0


if __name__ == "__main__":
    sys.exit(main())
