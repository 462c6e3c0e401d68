#!/usr/bin/env bash
# Builds the libFuzzer target of the CIF reader (fuzz/parser_fuzz.cpp, with
# AddressSanitizer and UndefinedBehaviorSanitizer) into build/fuzz/ and runs
# it for SECONDS seconds; fails on a crash, a leak, a timeout or a broken
# invariant. The seeds in fuzz/corpus/ are read, never written: what the run
# finds goes to build/fuzz/corpus/ and a failing input to build/fuzz/artifacts/.
#   usage: tools/fuzz.sh SECONDS
# Seeds: small fixtures of tests/cif/fixtures and five COD files
# (cod_<id>.cif, from ../shared/corpus/cif).
set -euo pipefail

cd "$(dirname "$0")/.."
seconds=${1:-}
case "$seconds" in
  ''|*[!0-9]*) echo "usage: tools/fuzz.sh SECONDS" >&2; exit 2 ;;
esac

say() { echo "fuzz: $*"; }
die() { echo "fuzz: FAIL: $*" >&2; exit 1; }

CXX=${FUZZ_CXX:-clang++}
command -v "$CXX" >/dev/null || die "$CXX not found: install clang and libclang-rt-14-dev (tools/setup.sh)"

out=build/fuzz
bin=$out/parser_fuzz
mkdir -p "$out/corpus" "$out/artifacts"

sources=(fuzz/parser_fuzz.cpp src/cif/lexer.cpp src/cif/parser.cpp src/cif/number.cpp src/cif/symop.cpp
         src/cif/setting.cpp src/cif/open_posix.cpp src/catalogue/settings.cpp)
# Rebuild when the target or any header or source of the library is newer.
stale=1
if [ -x "$bin" ] && [ -z "$(find fuzz src -newer "$bin" \( -name '*.cpp' -o -name '*.h' \) -print -quit)" ]; then
  stale=0
fi
if [ "$stale" -eq 1 ]; then
  say "building $bin (about 20 s)"
  # The catalogue's settings are closed at compile time: clang needs more
  # constexpr steps than its default.
  "$CXX" -std=c++20 -O1 -g -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -fconstexpr-steps=200000000 -Isrc "${sources[@]}" -o "$bin.tmp" || die "building $bin"
  mv "$bin.tmp" "$bin"
fi

log=$out/last-run.log
say "running $bin for ${seconds}s"
status=0
"$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -dict=fuzz/cif.dict -artifact_prefix="$out/artifacts/" -print_final_stats=1 \
  "$out/corpus" fuzz/corpus >"$log" 2>&1 || status=$?
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
if [ "$status" -ne 0 ]; then
  tail -n 40 "$log" >&2
  die "the fuzzer stopped with status $status after ${runs:-?} executions (log: $log, inputs: $out/artifacts/)"
fi
say "ok: ${runs:-?} executions in ${seconds}s, no crash (log: $log)"
