#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them: the Google Benchmark of
# makeLattice, then the comparison of one request through JNI with gemmi and
# Jmol (bench/compare.sh), each pinned to one core. Installs Jmol (Debian's
# libjmol-java) when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
VANTOR_EXTRA_PACKAGES=libjmol-java bash tools/setup.sh
core=$(/usr/bin/python3 -c 'import os; print(max(os.sched_getaffinity(0)))')
cmake -S . -B build/bench -DVANTOR_EDITION=current -DVANTOR_BENCHMARKS=ON -DVANTOR_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/bench -j "$(nproc)" --target lattice_bench >/dev/null
taskset -c "$core" build/bench/bench/lattice_bench --benchmark_min_time=0.5
if [ -f bench/compare.sh ]; then bash bench/compare.sh --core "$core"; fi
