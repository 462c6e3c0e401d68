#!/usr/bin/env bash
# Installs the Debian packages that a command needs and that the machine
# lacks, by group:
#   demo     building the library and running the demo (compiler, CMake, a JDK)
#   test     everything make test runs: the tests, the sanitizers, the clang
#            fuzzer, the Windows cross builds and their checks (Wine is
#            installed by tools/windows.sh, which bounds the time it takes)
#   windows  the 32-bit and 64-bit Windows DLLs
#   macos    the macOS libraries (Zig itself comes from the npm registry)
#   cross    the Linux arm64 libraries, and the programs for Linux arm64 and
#            musl that run their code and the macOS slices' under qemu-user
#   fuzz     the libFuzzer target
#   bench    the benchmarks and the comparison with gemmi and Jmol
# Does nothing when everything is present; installs only when run as root.
#   usage: tools/setup.sh GROUP...   (VANTOR_EXTRA_PACKAGES adds packages)
set -euo pipefail

demo=(cmake g++ openjdk-17-jdk-headless)
windows=("${demo[@]}" libgtest-dev g++-mingw-w64-i686 binutils-mingw-w64-i686
         g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64)
fuzz=("${demo[@]}" clang libclang-rt-14-dev)
bench=("${demo[@]}" libbenchmark-dev python3-gemmi libjmol-java)
macos=("${demo[@]}" libgtest-dev llvm-14)
cross=("${macos[@]}" g++-aarch64-linux-gnu qemu-user-static)
test=("${windows[@]}" "${fuzz[@]}" "${cross[@]}" junit5 python3-gemmi python3-spglib libccp4-data locales)

[ $# -gt 0 ] || { echo "usage: tools/setup.sh demo|test|windows|macos|cross|fuzz|bench..." >&2; exit 2; }
wanted=()
for group in "$@"; do
  case "$group" in
    demo) wanted+=("${demo[@]}") ;;
    test) wanted+=("${test[@]}") ;;
    windows) wanted+=("${windows[@]}") ;;
    macos) wanted+=("${macos[@]}") ;;
    cross) wanted+=("${cross[@]}") ;;
    fuzz) wanted+=("${fuzz[@]}") ;;
    bench) wanted+=("${bench[@]}") ;;
    *) echo "setup: unknown group '$group'" >&2; exit 2 ;;
  esac
done
if [ -n "${VANTOR_EXTRA_PACKAGES:-}" ]; then
  read -r -a extra <<<"$VANTOR_EXTRA_PACKAGES"
  wanted+=("${extra[@]}")
fi

missing=()
for p in $(printf '%s\n' "${wanted[@]}" | sort -u); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "setup: missing packages: ${missing[*]} (run as root, or install them)" >&2
  exit 1
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
