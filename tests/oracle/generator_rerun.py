#!/usr/bin/python3
"""Reruns tools/generator_table.py into a temporary file and fails when its
output differs from the checked-in src/catalogue/generator_table.h, so that
the header can be neither edited by hand nor left behind by a change of the
script or of its references.

Usage:  /usr/bin/python3 generator_rerun.py
"""

import difflib
import importlib.util
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "tools/generator_table.py"
HEADER = ROOT / "src/catalogue/generator_table.h"
REFERENCES = (pathlib.Path("/usr/share/ccp4/symop.lib"), pathlib.Path("/usr/share/ccp4/syminfo.lib"))


def main():
    if importlib.util.find_spec("gemmi") is None:
        print("gemmi is not importable; install Debian's python3-gemmi")
        return 77
    if not all(path.exists() for path in REFERENCES):
        print("symop.lib or syminfo.lib is missing; install Debian's libccp4-data")
        return 77
    with tempfile.TemporaryDirectory() as folder:
        fresh = pathlib.Path(folder) / "generator_table.h"
        run = subprocess.run([sys.executable, str(SCRIPT), str(fresh)], capture_output=True, text=True)
        print(run.stdout, end="")
        if run.returncode != 0:
            print(run.stderr, end="")
            print(f"FAIL {SCRIPT.name} exited with {run.returncode}")
            return 1
        ours, theirs = HEADER.read_bytes(), fresh.read_bytes()
    if ours != theirs:
        diff = list(difflib.unified_diff(ours.decode().splitlines(), theirs.decode().splitlines(),
                                         str(HEADER.relative_to(ROOT)), "rerun", lineterm="", n=1))
        print("\n".join(diff[:60]))
        print(f"FAIL {HEADER.relative_to(ROOT)} is not what {SCRIPT.name} writes; rerun the script")
        return 1
    print(f"{HEADER.relative_to(ROOT)} is what {SCRIPT.name} writes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
