#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them, each pinned to one
# core: the lattice builder (current edition), the CIF reader (legacy
# edition), then the comparison of one request through JNI with gemmi and
# Jmol, and of the CIF path with gemmi (bench/compare.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
core=$(/usr/bin/python3 -c 'import os; print(max(os.sched_getaffinity(0)))')
cmake -S . -B build/bench -DVANTOR_EDITION=current -DVANTOR_BENCHMARKS=ON -DVANTOR_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/bench -j "$(nproc)" --target lattice_bench >/dev/null
taskset -c "$core" build/bench/bench/lattice_bench --benchmark_min_time=0.5
cmake -S . -B build/bench-legacy -DVANTOR_EDITION=legacy -DVANTOR_BENCHMARKS=ON -DVANTOR_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/bench-legacy -j "$(nproc)" --target cif_bench >/dev/null
taskset -c "$core" build/bench-legacy/bench/cif_bench --benchmark_min_time=0.5
bash bench/compare.sh --core "$core"
