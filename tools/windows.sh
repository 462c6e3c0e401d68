#!/usr/bin/env bash
# Cross-builds the 32-bit Windows DLLs of both editions with mingw-w64:
#   build/win32-current/OrrinVantor.dll, build/win32-legacy/OrrinVantor.dll
# With --test, also checks their export and import tables, runs the C++ core
# tests as a 32-bit Windows program under Wine, and compares the expansion of
# every setting by the Windows and the Linux build. Wine is installed when
# missing and this runs as root, within VANTOR_WINE_INSTALL_SECONDS (900); if
# it cannot be had, the Wine run is skipped with a message and the table
# checks still decide the result.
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

JAVA_HOME=${JAVA_HOME:-/usr/lib/jvm/java-17-openjdk-amd64}
jobs=$(nproc 2>/dev/null || echo 2)
editions=(current legacy)
toolchain=$root/cmake/toolchain-mingw32.cmake
# The JDK's portable jni.h, with our own win32 jni_md.h beside it.
jni_dirs="$JAVA_HOME/include;$root/src/jni/win32"
wine_install_seconds=${VANTOR_WINE_INSTALL_SECONDS:-900}
wine_run_seconds=${VANTOR_WINE_RUN_SECONDS:-900}
# Tests that need files or python do not belong in the Wine run; none do yet.
wine_gtest_filter=${VANTOR_WINE_GTEST_FILTER:-*}

say() { echo "windows: $*"; }
die() { echo "windows: FAIL: $*" >&2; exit 1; }

command -v i686-w64-mingw32-g++-posix >/dev/null ||
  die "i686-w64-mingw32-g++-posix not found: install g++-mingw-w64-i686 (tools/setup.sh)"
[ -f "$JAVA_HOME/include/jni.h" ] || die "no jni.h under $JAVA_HOME/include: set JAVA_HOME to a JDK"

# ---- The DLLs ---------------------------------------------------------------

for e in "${editions[@]}"; do
  dir=build/win32-$e
  say "building $dir/OrrinVantor.dll"
  cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVANTOR_EDITION="$e" \
    -DVANTOR_JNI_INCLUDE_DIRS="$jni_dirs" -DVANTOR_TESTS=OFF >"$dir.configure.log" 2>&1 ||
    { cat "$dir.configure.log" >&2; die "configuring $dir"; }
  cmake --build "$dir" -j "$jobs" || die "building $dir"
  [ -f "$dir/OrrinVantor.dll" ] || die "$dir/OrrinVantor.dll was not built (is src/jni/vantor4java_$e.cpp there?)"
done

[ "$run_tests" -eq 1 ] || exit 0

# ---- Export and import tables -----------------------------------------------

for e in "${editions[@]}"; do
  bash tests/win32/check_dll.sh "build/win32-$e/OrrinVantor.dll" "$e"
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

# Build the test programs even without Wine, so that they at least compile.
for e in "${editions[@]}"; do
  dir=build/win32-tests/$e
  say "building $dir/core_tests.exe"
  cmake -S tests/win32/core_tests -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DVANTOR_EDITION="$e" -DVANTOR_JNI_INCLUDE_DIRS="$jni_dirs" >"$dir.configure.log" 2>&1 ||
    { cat "$dir.configure.log" >&2; die "configuring $dir"; }
  targets=(core_tests)
  [ "$e" = current ] && targets+=(lattice_dump)
  cmake --build "$dir" -j "$jobs" --target "${targets[@]}" || die "building $dir"
done
# The Linux side of the rounding comparison.
dir=build/win32-tests/host
cmake -S tests/win32/core_tests -B "$dir" -DVANTOR_EDITION=current >"$dir.configure.log" 2>&1 ||
  { cat "$dir.configure.log" >&2; die "configuring $dir"; }
cmake --build "$dir" -j "$jobs" --target lattice_dump || die "building $dir"

[ "$wine_ok" -eq 1 ] || exit 0

# A prefix of our own, so nothing outside build/ is touched; no Mono or
# Gecko, which console programs do not need and the first start would fetch.
export WINEPREFIX=$root/build/win32-tests/wineprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win32
failed=()
for e in "${editions[@]}"; do
  exe=build/win32-tests/$e/core_tests.exe
  say "running $exe under $(wine --version)"
  if ! timeout "$wine_run_seconds" wine "$exe" --gtest_filter="$wine_gtest_filter" --gtest_brief=1; then
    failed+=("core tests ($e)")
  fi
done

# Every setting expanded by the 32-bit Windows build must give bit for bit
# what the Linux build gives.
say "comparing lattice_dump of the Windows and the Linux build over every setting"
build/win32-tests/host/lattice_dump >build/win32-tests/lattice_linux.txt || failed+=("lattice_dump on Linux")
if timeout "$wine_run_seconds" wine build/win32-tests/current/lattice_dump.exe >build/win32-tests/lattice_win32.raw; then
  tr -d '\r' <build/win32-tests/lattice_win32.raw >build/win32-tests/lattice_win32.txt
  if ! diff build/win32-tests/lattice_linux.txt build/win32-tests/lattice_win32.txt >build/win32-tests/lattice.diff; then
    say "the Windows build expands differently (build/win32-tests/lattice.diff):"
    head -20 build/win32-tests/lattice.diff >&2
    failed+=("lattice_dump comparison")
  fi
else
  failed+=("lattice_dump under Wine")
fi
wineserver -w 2>/dev/null || true

[ ${#failed[@]} -eq 0 ] || die "failed under Wine: ${failed[*]}"
say "DLLs checked; core tests pass under Wine and the Windows build expands every setting as the Linux one"
