#!/usr/bin/env bash
# Compares one lattice request of ours with gemmi's and Jmol's on the
# benchmark structures: builds the current edition's library and its floor
# build in release mode, compiles the JNI harness, and runs bench/compare.py.
# Usage: bash bench/compare.sh [compare.py options, e.g. --rounds 21]
# VANTOR_BENCH_BUILD and VANTOR_BENCH_CLASSES move the two build folders.
set -euo pipefail
cd "$(dirname "$0")/.."
export JAVA_HOME=${JAVA_HOME:-/usr/lib/jvm/java-17-openjdk-amd64}
build=${VANTOR_BENCH_BUILD:-build/bench}
classes=${VANTOR_BENCH_CLASSES:-build/bench-java}
jmol=/usr/share/java/JmolData.jar

if [ ! -f "$jmol" ]; then
  echo "compare.sh: $jmol is missing: install libjmol-java (tools/setup.sh)" >&2
  exit 1
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DVANTOR_EDITION=current -DVANTOR_BENCHMARKS=ON -DVANTOR_TESTS=OFF \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target OrrinVantor OrrinVantorFloor lattice_bench >/dev/null
library=$(cd "$build" && pwd)/libOrrinVantor.so
floor=$(cd "$build" && pwd)/bench/floor/libOrrinVantor.so
for f in "$library" "$floor"; do
  [ -f "$f" ] || { echo "compare.sh: $f was not built" >&2; exit 1; }
done

# The harness and the Driver (with the Vantor class it calls) in two trees:
# each library gets a loader of its own for Driver and Vantor.
rm -rf "$classes"
javac=("$JAVA_HOME/bin/javac" -Xlint:all -Werror -encoding UTF-8)
"${javac[@]}" -d "$classes/driver" java/current/jp/nelvaro/vantor/Vantor.java bench/jni/driver/Driver.java
"${javac[@]}" -cp "$jmol" -d "$classes/harness" bench/jni/JniBench.java

/usr/bin/python3 bench/compare.py --java "$JAVA_HOME/bin/java" --classes "$classes/harness:$jmol" \
  --driver-classes "$(cd "$classes/driver" && pwd)" --library "$library" --floor-library "$floor" "$@"
