#!/usr/bin/env bash
# Compares one lattice request of ours with gemmi's on the benchmark
# structures, and the CIF path (readCIF then makeLatticeC) with gemmi's
# reading and expansion of four corpus files: builds both editions' libraries
# in release mode (the current one beside the Google Benchmark binary),
# compiles the two JNI harnesses, and runs bench/compare.py.
# Usage: bash bench/compare.sh [compare.py options, e.g. --rounds 7, --only-cif]
# VANTOR_BENCH_BUILD, VANTOR_BENCH_LEGACY_BUILD and VANTOR_BENCH_CLASSES move
# the build folders.
set -euo pipefail
cd "$(dirname "$0")/.."
# The JDK of JAVA_HOME, or else the one on the PATH.
jdk_bin=${JAVA_HOME:+$JAVA_HOME/bin/}
build=${VANTOR_BENCH_BUILD:-build/bench}
legacy_build=${VANTOR_BENCH_LEGACY_BUILD:-build/bench-legacy}
classes=${VANTOR_BENCH_CLASSES:-build/bench-java/classes}
legacy_classes=$classes-legacy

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

if [ ! -f "$legacy_build/CMakeCache.txt" ]; then
  cmake -S . -B "$legacy_build" -DVANTOR_EDITION=legacy -DVANTOR_BENCHMARKS=ON -DVANTOR_TESTS=OFF \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$legacy_build" -j "$(nproc)" --target OrrinVantor >/dev/null
legacy_library=$(find "$legacy_build" -maxdepth 2 -name libOrrinVantor.so -print -quit)
if [ -z "$legacy_library" ]; then
  echo "compare.sh: no libOrrinVantor.so in $legacy_build" >&2
  exit 1
fi
legacy_library=$(dirname "$legacy_library")

rm -rf "$classes" "$legacy_classes"
"${jdk_bin}javac" -Xlint:all -Werror -encoding UTF-8 -d "$classes" \
  java/current/jp/nelvaro/vantor/Vantor.java bench/jni/JniBench.java bench/jni/Timing.java
"${jdk_bin}javac" -Xlint:all -Werror -encoding UTF-8 -d "$legacy_classes" \
  java/legacy/jp/nelvaro/vantor/Vantor.java bench/jni/CifBench.java bench/jni/Timing.java

/usr/bin/python3 bench/compare.py --java "$(command -v "${jdk_bin}java")" --classes "$classes" \
  --library-path "$(cd "$library" && pwd)" --bench "$build/bench/lattice_bench" \
  --cif-classes "$legacy_classes" --cif-library-path "$(cd "$legacy_library" && pwd)" "$@"
