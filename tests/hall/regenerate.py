#!/usr/bin/python3
"""Reruns tools/hall_table.py and fails when its output differs from the
checked-in src/catalogue/hall_table.h (the table was edited by hand, or the
script or its references changed without regenerating it).

Usage:  /usr/bin/python3 regenerate.py <source-root> <scratch-path>
"""

import difflib
import pathlib
import subprocess
import sys

try:
    import gemmi  # noqa: F401
    import spglib  # noqa: F401
except ImportError as e:
    print(f"{e.name} is not importable; install Debian's python3-{e.name}")
    sys.exit(77)

root = pathlib.Path(sys.argv[1])
scratch = pathlib.Path(sys.argv[2])
subprocess.run([sys.executable, str(root / "tools/hall_table.py"), str(scratch)], check=True)
fresh = scratch.read_text().splitlines()
kept = (root / "src/catalogue/hall_table.h").read_text().splitlines()
if fresh != kept:
    sys.stdout.writelines(line + "\n" for line in list(difflib.unified_diff(
        kept, fresh, "checked in", "regenerated", lineterm=""))[:40])
    print("0 passed, 1 failed")
    sys.exit(1)
print("1 passed, 0 failed")
