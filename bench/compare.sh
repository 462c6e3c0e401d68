#!/usr/bin/env bash
# Compares one lattice request of ours with gemmi's on the benchmark
# structures: builds the current edition's library in release mode beside the
# Google Benchmark binary, compiles the JNI harness, and runs bench/compare.py.
# Usage: bash bench/compare.sh [compare.py options, e.g. --rounds 7]
# VANTOR_BENCH_BUILD and VANTOR_BENCH_CLASSES move the two build folders.
set -euo pipefail
cd "$(dirname "$0")/.."
# The JDK of JAVA_HOME, or else the one on the PATH.
jdk_bin=${JAVA_HOME:+$JAVA_HOME/bin/}
build=${VANTOR_BENCH_BUILD:-build/bench}
classes=${VANTOR_BENCH_CLASSES:-build/bench-java/classes}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DVANTOR_EDITION=current -DVANTOR_BENCHMARKS=ON -DVANTOR_TESTS=OFF \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target OrrinVantor lattice_bench >/dev/null
library=$(find "$build" -maxdepth 2 -name libOrrinVantor.so -print -quit)
if [ -z "$library" ]; then
  echo "compare.sh: no libOrrinVantor.so in $build" >&2
  exit 1
fi
library=$(dirname "$library")

rm -rf "$classes"
"${jdk_bin}javac" -Xlint:all -Werror -encoding UTF-8 -d "$classes" \
  java/current/jp/nelvaro/vantor/Vantor.java bench/jni/JniBench.java

/usr/bin/python3 bench/compare.py --java "$(command -v "${jdk_bin}java")" --classes "$classes" \
  --library-path "$(cd "$library" && pwd)" --bench "$build/bench/lattice_bench" "$@"
