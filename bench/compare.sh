#!/usr/bin/env bash
# Compares one lattice request of ours with gemmi's and Jmol's on the
# benchmark structures, and the CIF path (readCIF then makeLatticeC) with
# gemmi's reading and expansion of four corpus files: builds the current
# edition's library and its floor build, and the legacy edition's library, in
# release mode, compiles the JNI harnesses, and runs bench/compare.py.
# Usage: bash bench/compare.sh [compare.py options, e.g. --rounds 21, --only-cif]
# VANTOR_BENCH_BUILD, VANTOR_BENCH_LEGACY_BUILD and VANTOR_BENCH_CLASSES move
# the build folders.
set -euo pipefail
cd "$(dirname "$0")/.."
# The JDK of JAVA_HOME, or else the one on the PATH.
jdk_bin=${JAVA_HOME:+$JAVA_HOME/bin/}
build=${VANTOR_BENCH_BUILD:-build/bench}
legacy_build=${VANTOR_BENCH_LEGACY_BUILD:-build/bench-legacy}
classes=${VANTOR_BENCH_CLASSES:-build/bench-java}
jmol=/usr/share/java/JmolData.jar

if [ ! -f "$jmol" ]; then
  echo "compare.sh: $jmol is missing: install libjmol-java (tools/setup.sh bench)" >&2
  exit 1
fi
# built <folder> <edition> <target>...: configured when new, then built.
built() {
  local dir=$1 edition=$2
  shift 2
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" -DVANTOR_EDITION="$edition" -DVANTOR_BENCHMARKS=ON -DVANTOR_TESTS=OFF \
      -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  cmake --build "$dir" -j "$(nproc)" --target "$@" >/dev/null
}
built "$build" current OrrinVantor OrrinVantorFloor lattice_bench
built "$legacy_build" legacy OrrinVantor
library=$(cd "$build" && pwd)/libOrrinVantor.so
floor=$(cd "$build" && pwd)/bench/floor/libOrrinVantor.so
legacy_library=$(cd "$legacy_build" && pwd)/libOrrinVantor.so
for f in "$library" "$floor" "$legacy_library"; do
  [ -f "$f" ] || { echo "compare.sh: $f was not built" >&2; exit 1; }
done

# The lattice harness and the Driver (with the Vantor class it calls) in two
# trees, since each library gets a loader of its own for Driver and Vantor;
# the CIF harness with the legacy Vantor in a third.
rm -rf "$classes"
javac=("${jdk_bin}javac" -Xlint:all -Werror -encoding UTF-8)
"${javac[@]}" -d "$classes/driver" java/current/jp/nelvaro/vantor/Vantor.java bench/jni/driver/Driver.java
"${javac[@]}" -cp "$jmol" -d "$classes/harness" bench/jni/JniBench.java bench/jni/Timing.java
"${javac[@]}" -d "$classes/cif" java/legacy/jp/nelvaro/vantor/Vantor.java bench/jni/CifBench.java \
  bench/jni/Timing.java

/usr/bin/python3 bench/compare.py --java "$(command -v "${jdk_bin}java")" --classes "$classes/harness:$jmol" \
  --driver-classes "$(cd "$classes/driver" && pwd)" --library "$library" --floor-library "$floor" \
  --cif-classes "$classes/cif" --cif-library-path "$(dirname "$legacy_library")" "$@"
