#!/usr/bin/env bash
# Builds the libFuzzer target of the CIF reader (fuzz/CMakeLists.txt, with
# AddressSanitizer and UndefinedBehaviorSanitizer) in build/fuzz through CMake
# and runs it for SECONDS seconds; fails on a crash, a leak, a timeout or a
# broken invariant. The seeds are the tests' own files, read, never written:
# the reader's fixtures (tests/cif/fixtures) and the COD corpus
# (tests/corpus/cif). What the run finds goes to build/fuzz/corpus/ and a
# failing input to build/fuzz/artifacts/.
#   usage: tools/fuzz.sh SECONDS
set -euo pipefail

cd "$(dirname "$0")/.."
seconds=${1:-}
case "$seconds" in
  ''|*[!0-9]*) echo "usage: tools/fuzz.sh SECONDS" >&2; exit 2 ;;
esac

say() { echo "fuzz: $*"; }
die() { echo "fuzz: FAIL: $*" >&2; exit 1; }

cxx=${FUZZ_CXX:-clang++}
command -v "$cxx" >/dev/null || die "$cxx not found: install clang and libclang-rt-14-dev (tools/setup.sh test)"

out=build/fuzz
bin=$out/fuzz/parser_fuzz
mkdir -p "$out/corpus" "$out/artifacts"
say "building $bin"
CXX=$cxx cmake -S . -B "$out" -DVANTOR_EDITION=legacy -DVANTOR_FUZZ=ON -DVANTOR_TESTS=OFF >"$out/configure.log" 2>&1 ||
  { cat "$out/configure.log" >&2; die "configuring $out"; }
cmake --build "$out" -j "$(nproc)" --target parser_fuzz >"$out/build.log" 2>&1 ||
  { tail -n 40 "$out/build.log" >&2; die "building $bin (log: $out/build.log)"; }

log=$out/last-run.log
say "running $bin for ${seconds}s"
status=0
"$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -dict=fuzz/cif.dict -artifact_prefix="$out/artifacts/" -print_final_stats=1 \
  "$out/corpus" tests/cif/fixtures tests/corpus/cif >"$log" 2>&1 || status=$?
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
if [ "$status" -ne 0 ]; then
  tail -n 40 "$log" >&2
  die "the fuzzer stopped with status $status after ${runs:-?} executions (log: $log, inputs: $out/artifacts/)"
fi
say "ok: ${runs:-?} executions in ${seconds}s, no crash (log: $log)"
