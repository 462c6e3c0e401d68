#!/usr/bin/env bash
# Cross-builds the 32-bit Windows DLLs of both editions with mingw-w64, from
# the root project through cmake/toolchain-mingw32.cmake:
#   build/win32-current/OrrinVantor.dll, build/win32-legacy/OrrinVantor.dll
# With --test, also builds the same folders' test programs, checks the DLLs'
# export and import tables, runs the C++ core tests as 32-bit Windows
# programs under Wine, and compares the expansion of every setting and the
# DLLs' answers through a stand-in JNIEnv with the Linux build's (build/current,
# build/legacy). Wine is installed when missing and this runs as root, within
# VANTOR_WINE_INSTALL_SECONDS (900); if it cannot be had, the Wine run is
# skipped with a message and the table checks still decide the result.
#   usage: tools/windows.sh [--test]
set -euo pipefail

cd "$(dirname "$0")/.."
root=$PWD
run_tests=0
case "${1:-}" in
  --test) run_tests=1 ;;
  "") ;;
  *) echo "usage: tools/windows.sh [--test]" >&2; exit 2 ;;
esac

jobs=$(nproc 2>/dev/null || echo 2)
editions=(current legacy)
toolchain=$root/cmake/toolchain-mingw32.cmake
wine_install_seconds=${VANTOR_WINE_INSTALL_SECONDS:-900}
wine_run_seconds=${VANTOR_WINE_RUN_SECONDS:-900}
# Tests that need files or python do not belong in the Wine run; none do yet.
wine_gtest_filter=${VANTOR_WINE_GTEST_FILTER:-*}

say() { echo "windows: $*"; }
die() { echo "windows: FAIL: $*" >&2; exit 1; }

command -v i686-w64-mingw32-g++-posix >/dev/null ||
  die "i686-w64-mingw32-g++-posix not found: install g++-mingw-w64-i686 (tools/setup.sh windows)"

# configure_and_build <dir> <edition> <cross|native> [target...]: all targets when none is named.
configure_and_build() {
  local dir=$1 e=$2 kind=$3
  shift 3
  local args=(-DVANTOR_EDITION="$e")
  # Tests on: a folder configured before without them keeps them off otherwise.
  [ "$kind" = cross ] && args+=(-DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVANTOR_TESTS=ON)
  local targets=()
  [ $# -eq 0 ] || targets=(--target "$@")
  say "building ${*:-everything} in $dir"
  mkdir -p "$dir"
  cmake -S . -B "$dir" "${args[@]}" >"$dir/configure.log" 2>&1 ||
    { cat "$dir/configure.log" >&2; die "configuring $dir"; }
  cmake --build "$dir" -j "$jobs" "${targets[@]}" || die "building $dir"
}

# ---- The DLLs and, with --test, their test programs ----------------------------

for e in "${editions[@]}"; do
  if [ "$run_tests" -eq 1 ]; then
    configure_and_build "build/win32-$e" "$e" cross
  else
    configure_and_build "build/win32-$e" "$e" cross OrrinVantor
  fi
done

[ "$run_tests" -eq 1 ] || exit 0

# ---- Export and import tables -----------------------------------------------

for e in "${editions[@]}"; do
  bash tests/win32/check_dll.sh "build/win32-$e/OrrinVantor.dll" "$e"
done

# ---- The native stack of each entry point, from the call graphs ---------------

for e in "${editions[@]}"; do
  say "native stack of the $e DLL's entry points, summed along its call graphs"
  python3 tests/stack/stack_paths.py "build/win32-$e/src" || die "the $e DLL's native stack"
done

# ---- The core tests under Wine ----------------------------------------------

have_wine() {
  command -v wine >/dev/null &&
    dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q "install ok installed"
}

# Debian's wine runs 32-bit programs only with wine32, an i386 package. The
# download is the unbounded part, so it gets the time limit; the install
# from the local cache gets what is left, but at least five minutes, because
# a dpkg run cut short leaves the system half configured.
install_wine() {
  local start=$SECONDS left
  export DEBIAN_FRONTEND=noninteractive
  say "installing wine and wine32 (at most ${wine_install_seconds}s)"
  dpkg --add-architecture i386 || return 1
  if ! timeout "$wine_install_seconds" bash -c \
      'apt-get update -q && apt-get install -y -q --download-only wine wine32' >build/win32-tests/wine-install.log 2>&1; then
    say "downloading wine failed or took more than ${wine_install_seconds}s (build/win32-tests/wine-install.log)"
    # Harmless if i386 packages were there before: then dpkg refuses.
    dpkg --remove-architecture i386 2>/dev/null || true
    return 1
  fi
  left=$((wine_install_seconds - (SECONDS - start)))
  [ "$left" -ge 300 ] || left=300
  if ! timeout "$left" apt-get install -y -q wine wine32 >>build/win32-tests/wine-install.log 2>&1; then
    say "installing wine failed or took more than ${left}s (build/win32-tests/wine-install.log);" \
      "if dpkg was interrupted, run 'dpkg --configure -a'"
    return 1
  fi
  say "wine installed in $((SECONDS - start))s"
}

mkdir -p build/win32-tests
wine_ok=1
if ! have_wine; then
  if [ "$(id -u)" -ne 0 ]; then
    say "wine and wine32 are missing and this is not root: skipping the Wine run"
    wine_ok=0
  elif ! install_wine || ! have_wine; then
    say "wine is not available: skipping the Wine run (the export and import checks passed)"
    wine_ok=0
  fi
fi

# The Linux side of the comparisons, built even without Wine.
for e in "${editions[@]}"; do
  extra=()
  [ "$e" = current ] && extra=(lattice_dump)
  configure_and_build "build/$e" "$e" native OrrinVantor jni_smoke "${extra[@]}"
done

[ "$wine_ok" -eq 1 ] || exit 0

# A prefix of our own, so nothing outside build/ is touched; no Mono or
# Gecko, which console programs do not need and the first start would fetch.
export WINEPREFIX=$root/build/win32-tests/wineprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win32
say "running under $(wine --version)"
failed=()

programs=(build/win32-current/tests/cpp/core_tests.exe build/win32-current/tests/cpp/trace_tests.exe
          build/win32-legacy/tests/cpp/core_tests.exe)
for exe in "${programs[@]}"; do
  say "running $exe"
  if ! timeout "$wine_run_seconds" wine "$exe" --gtest_filter="$wine_gtest_filter" --gtest_brief=1; then
    failed+=("$exe")
  fi
done

# The native stack of each DLL's entry points, measured by painting; from
# build/win32-tests, where it writes and removes its probe file.
for e in "${editions[@]}"; do
  say "native stack of build/win32-$e/OrrinVantor.dll under Wine"
  if ! (cd build/win32-tests && timeout "$wine_run_seconds" wine "../win32-$e/tests/stack/jni_stack.exe" \
        "../win32-$e/OrrinVantor.dll" "$e"); then
    failed+=("native stack ($e)")
  fi
done

# Runs a program on Linux and its Windows build under Wine; their outputs
# must agree line for line.
compare() {  # <name> <linux command...> -- <windows command...>
  local name=$1 out=build/win32-tests/$1
  shift
  local linux=() windows=()
  while [ "$1" != -- ]; do linux+=("$1"); shift; done
  shift
  windows=("$@")
  say "comparing $name on Linux and under Wine"
  if ! "${linux[@]}" >"$out.linux.txt"; then
    failed+=("$name on Linux"); return
  fi
  if ! timeout "$wine_run_seconds" wine "${windows[@]}" >"$out.win32.raw"; then
    failed+=("$name under Wine"); return
  fi
  tr -d '\r' <"$out.win32.raw" >"$out.win32.txt"
  if ! diff "$out.linux.txt" "$out.win32.txt" >"$out.diff"; then
    say "$name differs between Linux and Windows ($out.diff):"
    head -20 "$out.diff" >&2
    failed+=("$name comparison")
  fi
}

# Every setting expanded by the core, bit for bit.
compare lattice_dump build/current/tests/win32/lattice_dump -- build/win32-current/tests/win32/lattice_dump.exe
# The delivered DLLs themselves, loaded and called through a stand-in JNIEnv.
for e in "${editions[@]}"; do
  compare "jni_smoke-$e" "build/$e/tests/win32/jni_smoke" "build/$e/libOrrinVantor.so" "$e" \
    -- "build/win32-$e/tests/win32/jni_smoke.exe" "build/win32-$e/OrrinVantor.dll" "$e"
done
wineserver -w 2>/dev/null || true

[ ${#failed[@]} -eq 0 ] || die "failed under Wine: ${failed[*]}"
say "both DLLs checked, loaded and called under Wine as on Linux; core tests pass under Wine"
