#!/usr/bin/env bash
# Cross-builds the macOS libraries of both editions, each one universal file
# with an x86-64 and an arm64 slice:
#   build/macos-legacy/libOrrinVantor.jnilib (the deliverable),
#   build/macos-current/libOrrinVantor.dylib
# The compiler is Zig's clang with its own libc++, macOS headers and
# libSystem stubs, from the npm registry (tools/zig.sh fetches it into
# build/macos-toolchain). The JNI headers are the JDK's jni.h with its Linux
# jni_md.h: on LP64 its types and JNIEXPORT are those of the macOS JDK's.
# Each slice is a CMake build of its own through
# cmake/toolchain-zig-macos.cmake; llvm-lipo-14 (Debian's llvm-14) joins them.
# With --test, also checks both files (tests/macos/check_dylib.sh) and
# compiles the C++ core tests, the CIF tests and the test programs of
# tests/win32 for both architectures: nothing here runs macOS, so none of
# them is run here (tools/cross.sh runs the same code, built by the same
# compiler with the same flags for Linux musl, on x86-64 and under
# qemu-aarch64). When the toolchain cannot be had, --test skips with a
# message; a plain build fails.
#   usage: tools/macos.sh [--test]
set -euo pipefail
# shellcheck source=tools/common.sh
. "$(dirname "$0")/common.sh" macos "$@"

arches=(x86_64 arm64)
toolchain=$root/cmake/toolchain-zig-macos.cmake
lipo=llvm-lipo-14

# The toolchain is missing: a failure for a build, a skip for the checks.
unavailable() {
  [ "$run_tests" -eq 1 ] || die "$*"
  say "$*: skipping the macOS build and its checks"
  exit 0
}

# The JDK whose jni.h the build takes, found as the build finds it: JAVA_HOME,
# or else the JDK whose javac is on the PATH; exported, so CMake takes the same.
if [ -z "${JAVA_HOME:-}" ] && command -v javac >/dev/null; then
  JAVA_HOME=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")
fi
export JAVA_HOME=${JAVA_HOME:-}
[ -f "$JAVA_HOME/include/jni.h" ] ||
  die "no jni.h under '${JAVA_HOME}/include': set JAVA_HOME to a JDK, or put its javac on the PATH"
command -v "$lipo" >/dev/null || unavailable "$lipo not found: install llvm-14 (tools/setup.sh)"

# ---- The toolchain ------------------------------------------------------------

# shellcheck source=tools/zig.sh
. tools/zig.sh
zig_setup

# ---- The libraries --------------------------------------------------------------

library_of() {  # <edition>
  if [ "$1" = legacy ]; then echo libOrrinVantor.jnilib; else echo libOrrinVantor.dylib; fi
}

configure_and_build() {  # <dir> <edition> <arch> <cmake -D options and targets...>
  local dir=$1 e=$2 arch=$3
  shift 3
  cmake_build "$dir" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVANTOR_MACOS_ARCH="$arch" \
    -DVANTOR_ZIG_WRAPPERS="$wrappers" -DVANTOR_EDITION="$e" "$@"
}

start=$SECONDS
for e in "${editions[@]}"; do
  name=$(library_of "$e")
  slices=()
  for arch in "${arches[@]}"; do
    dir=build/macos-$e/$arch
    say "building $dir/$name"
    configure_and_build "$dir" "$e" "$arch" -DVANTOR_TESTS=OFF
    [ -f "$dir/$name" ] || die "$dir/$name was not built"
    slices+=("$dir/$name")
  done
  "$lipo" -create -output "build/macos-$e/$name" "${slices[@]}"
  say "build/macos-$e/$name: $("$lipo" -archs "build/macos-$e/$name")"
done
say "both libraries built in $((SECONDS - start))s"

[ "$run_tests" -eq 1 ] || exit 0

# ---- Checks -----------------------------------------------------------------------

minimum=$(sed -n 's/^set(VANTOR_MACOS_MINIMUM \([0-9.]*\))$/\1/p' "$toolchain")
for e in "${editions[@]}"; do
  bash tests/macos/check_dylib.sh "build/macos-$e/$(library_of "$e")" "$e" "$minimum"
done

# The tests compile and link for macOS; running them needs a Mac.
start=$SECONDS
for e in "${editions[@]}"; do
  targets=(core_tests jni_smoke)
  [ "$e" = current ] && targets+=(lattice_dump)
  [ "$e" = legacy ] && targets+=(cif_tests)
  for arch in "${arches[@]}"; do
    dir=build/macos-tests/$e-$arch
    say "compiling ${targets[*]} in $dir"
    configure_and_build "$dir" "$e" "$arch" "${targets[@]}"
  done
done
say "both libraries checked; the tests compiled for x86_64 and arm64 in $((SECONDS - start))s" \
  "(not run: nothing here runs macOS; tools/cross.sh runs their code built for Linux musl)"
