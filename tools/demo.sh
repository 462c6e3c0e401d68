#!/usr/bin/env bash
# The demo: expands two structures through the current edition and prints
# their cells; then, when the legacy edition is built, reads a CIF file (the
# bundled journal file of two structures, whose first one, corundum, is read;
# or the path given) through it, expands it and prints space group, setting,
# cell, asymmetric unit and full cell.
# Usage: tools/demo.sh [FILE.cif]   (the build folders are build/current and build/legacy)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${VANTOR_BUILD:-$root/build}
# The JDK of JAVA_HOME, or else the one on the PATH.
jdk_bin=${JAVA_HOME:+$JAVA_HOME/bin/}
cif=${1:-$root/examples/corundum_and_rutile.cif}

# The folder of the edition's built library, or nothing.
library_dir() {
  local dir
  for dir in "$build/$1" "$build/$1/src"; do
    if compgen -G "$dir/*OrrinVantor.*" >/dev/null; then
      echo "$dir"
      return
    fi
  done
}

# Compiles the edition's Vantor class with one demo program and runs it.
run_demo() {
  local edition=$1 program=$2
  shift 2
  local library
  library=$(library_dir "$edition")
  local classes=$build/demo/$edition
  rm -rf "$classes"
  mkdir -p "$classes"
  "${jdk_bin}javac" -encoding UTF-8 -d "$classes" \
    "$root/java/$edition/jp/nelvaro/vantor/Vantor.java" "$root/examples/$edition/$program.java"
  "${jdk_bin}java" -Djava.library.path="$library" -cp "$classes" "$program" "$@"
}

built() {
  [ -n "$(library_dir "$1")" ]
}

if ! built current; then
  echo "demo: the current edition is not built in $build/current (run make build)" >&2
  exit 1
fi
run_demo current CellDemo

if built legacy; then
  run_demo legacy CifDemo "$cif"
elif [ $# -gt 0 ]; then
  echo "demo: reading $cif needs the legacy edition, which is not built in $build/legacy" >&2
  exit 1
else
  echo "demo: the legacy edition is not built yet, so no CIF file is read"
fi
