#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them: the lattice builder
# (current edition), the CIF reader (legacy edition), then the comparison
# with gemmi (bench/compare.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/bench -DVANTOR_EDITION=current -DVANTOR_BENCHMARKS=ON -DVANTOR_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/bench -j "$(nproc)" --target lattice_bench >/dev/null
build/bench/bench/lattice_bench --benchmark_min_time=0.5
cmake -S . -B build/bench-legacy -DVANTOR_EDITION=legacy -DVANTOR_BENCHMARKS=ON -DVANTOR_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/bench-legacy -j "$(nproc)" --target cif_bench >/dev/null
build/bench-legacy/bench/cif_bench --benchmark_min_time=0.5
bash bench/compare.sh
