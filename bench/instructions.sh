#!/usr/bin/env bash
# Instructions per request of makeLattice, per benchmark structure, counted
# by callgrind: independent of the machine's load, for small decisions.
# Usage: bash bench/instructions.sh BUILD_FOLDER (built with the instructions target)
set -euo pipefail
build=${1:?usage: instructions.sh BUILD_FOLDER}
out=$(mktemp)
for index in 0 1 2 3 4 5 6 7; do
  collected=$(valgrind --tool=callgrind --callgrind-out-file="$out" '--toggle-collect=vantor::makeLattice*' \
    "$build/bench/instructions" "$index" 2>&1 >/dev/null | sed -n 's/.*Collected : //p')
  what=$("$build/bench/instructions" "$index")
  requests=$(echo "$what" | sed -n 's/.*: \([0-9]*\) requests.*/\1/p')
  printf '%-40s %10d instructions per request\n' "${what%%:*}" "$((collected / requests))"
done
rm -f "$out"
