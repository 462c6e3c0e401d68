#!/usr/bin/env bash
# Cross-builds the Windows DLLs of both editions, 32-bit and 64-bit, with
# mingw-w64, from the root project through cmake/toolchain-mingw.cmake:
#   build/win32-current/OrrinVantor.dll, build/win32-legacy/OrrinVantor.dll
#   build/win64-current/OrrinVantor.dll, build/win64-legacy/OrrinVantor.dll
# (one file name: an application loads the folder of its JVM's architecture).
# With --test, also builds the same folders' test programs, checks the DLLs'
# export and import tables, runs the C++ core and CIF tests as Windows programs
# under Wine (wine32 for the 32-bit ones, wine64 for the 64-bit ones), and
# compares the expansion of every setting, the reading of every CIF fixture
# and corpus file, and the DLLs' answers through a stand-in JNIEnv with the
# Linux build's (build/current, build/legacy).
# Wine is installed when missing and this runs as root, within
# VANTOR_WINE_INSTALL_SECONDS (900) for all of it; a target whose Wine cannot
# be had skips its Wine run with a message, and the table checks still decide
# the result.
#   usage: tools/windows.sh [--test]
set -euo pipefail
# shellcheck source=tools/common.sh
. "$(dirname "$0")/common.sh" windows "$@"

toolchain=$root/cmake/toolchain-mingw.cmake
wine_install_seconds=${VANTOR_WINE_INSTALL_SECONDS:-900}
export VANTOR_RUN_SECONDS=${VANTOR_WINE_RUN_SECONDS:-900}
# Tests that need python do not belong in the Wine run; none do yet. (The
# CIF tests read the repository's fixtures and corpus by their Linux paths,
# which Wine finds on its drive Z:, the current one; the POSIX-only ones are
# not compiled for Windows.)
wine_gtest_filter=${VANTOR_WINE_GTEST_FILTER:-*}

# The Windows targets: each builds build/<target>-<edition> with the mingw-w64
# of its architecture and runs its tests under the Wine of its bits, in a
# prefix of its own (build/<target>-tests/wineprefix).
targets=(win32 win64)
declare -A arch=([win32]=i686 [win64]=x86_64)
declare -A wine_arch=([win32]=win32 [win64]=win64)
# What Debian's wine needs for the target's programs: wine32 is an i386 package.
declare -A wine_package=([win32]=wine32:i386 [win64]=wine64)

# A compiler that is missing fails a build; the checks skip its target.
present=()
for t in "${targets[@]}"; do
  compiler=${arch[$t]}-w64-mingw32-g++-posix
  if command -v "$compiler" >/dev/null; then
    present+=("$t")
  elif [ "$run_tests" -eq 1 ]; then
    say "$compiler not found (g++-mingw-w64-${arch[$t]//_/-}, tools/setup.sh windows): skipping $t"
  else
    die "$compiler not found: install g++-mingw-w64-${arch[$t]//_/-} (tools/setup.sh windows)"
  fi
done
targets=("${present[@]}")
[ ${#targets[@]} -gt 0 ] || exit 0

# configure_and_build <dir> <edition> <target|native> [cmake target...]: all when none is named.
configure_and_build() {
  local dir=$1 e=$2 kind=$3
  shift 3
  local args=(-DVANTOR_EDITION="$e")
  # Tests on: a folder configured before without them keeps them off otherwise.
  [ "$kind" = native ] ||
    args+=(-DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVANTOR_WINDOWS_ARCH="${arch[$kind]}" -DVANTOR_TESTS=ON)
  say "building ${*:-everything} in $dir"
  cmake_build "$dir" "${args[@]}" "$@"
}

# ---- The DLLs and, with --test, their test programs ----------------------------

for t in "${targets[@]}"; do
  for e in "${editions[@]}"; do
    if [ "$run_tests" -eq 1 ]; then
      configure_and_build "build/$t-$e" "$e" "$t"
    else
      configure_and_build "build/$t-$e" "$e" "$t" OrrinVantor
    fi
  done
done

[ "$run_tests" -eq 1 ] || exit 0

# ---- Export and import tables -----------------------------------------------

for t in "${targets[@]}"; do
  for e in "${editions[@]}"; do
    bash tests/win32/check_dll.sh "build/$t-$e/OrrinVantor.dll" "$e"
  done
done

# ---- The native stack of each entry point, from the call graphs ---------------

for t in "${targets[@]}"; do
  for e in "${editions[@]}"; do
    say "native stack of the $t $e DLL's entry points, summed along its call graphs"
    python3 tests/stack/stack_paths.py "build/$t-$e/src" || die "the $t $e DLL's native stack"
  done
done

# ---- The core tests under Wine ----------------------------------------------

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
have_wine() {  # <target>
  command -v wine >/dev/null && installed "${wine_package[$1]}"
}

# Every missing Wine package in one install. The download is the unbounded
# part, so it gets the time limit; the install from the local cache gets
# what is left, but at least five minutes, because a dpkg run cut short
# leaves the system half configured.
install_wine() {  # <package...>
  local start=$SECONDS left added_i386=0 log=build/windows-wine-install.log
  export DEBIAN_FRONTEND=noninteractive
  say "installing wine $* (at most ${wine_install_seconds}s)"
  if [[ " $* " == *":i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386 || return 1
    added_i386=1
  fi
  if ! timeout "$wine_install_seconds" bash -c \
      "apt-get update -q && apt-get install -y -q -o DPkg::Lock::Timeout=300 --download-only wine $*" >"$log" 2>&1; then
    say "downloading wine failed or took more than ${wine_install_seconds}s ($log)"
    [ "$added_i386" -eq 0 ] || dpkg --remove-architecture i386 2>/dev/null || true
    return 1
  fi
  left=$((wine_install_seconds - (SECONDS - start)))
  [ "$left" -ge 300 ] || left=300
  if ! timeout "$left" apt-get install -y -q -o DPkg::Lock::Timeout=300 wine "$@" >>"$log" 2>&1; then
    say "installing wine failed or took more than ${left}s ($log);" \
      "if dpkg was interrupted, run 'dpkg --configure -a'"
    return 1
  fi
  say "wine installed in $((SECONDS - start))s"
}

missing=()
for t in "${targets[@]}"; do
  have_wine "$t" || missing+=("${wine_package[$t]}")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    say "wine and ${missing[*]} are missing and this is not root"
  else
    install_wine "${missing[@]}" || true
  fi
fi
wine_targets=()
for t in "${targets[@]}"; do
  if have_wine "$t"; then
    wine_targets+=("$t")
  else
    say "${wine_package[$t]} is not available: skipping the $t Wine run (the export and import checks passed)"
  fi
done

# The Linux side of the comparisons, built even without Wine.
build_linux_reference

[ ${#wine_targets[@]} -gt 0 ] || exit 0

export WINEDEBUG=-all
# No Mono or Gecko, which console programs do not need and the first start
# would fetch.
export WINEDLLOVERRIDES="mscoree,mshtml="
say "running under $(wine --version)"
failed=()

for t in "${wine_targets[@]}"; do
  # A prefix of its own per target, so nothing outside build/ is touched.
  tests=build/$t-tests
  mkdir -p "$tests"
  export WINEPREFIX=$root/$tests/wineprefix WINEARCH=${wine_arch[$t]}

  programs=("build/$t-current/tests/cpp/core_tests.exe" "build/$t-current/tests/cpp/trace_tests.exe"
            "build/$t-legacy/tests/cpp/core_tests.exe" "build/$t-legacy/tests/cif/cif_tests.exe")
  for exe in "${programs[@]}"; do
    say "running $exe"
    if ! timeout "$VANTOR_RUN_SECONDS" wine "$exe" --gtest_filter="$wine_gtest_filter" --gtest_brief=1; then
      failed+=("$exe")
    fi
  done

  # The native stack of each DLL's entry points, measured by painting; from
  # the target's tests folder, where it writes and removes its probe file.
  for e in "${editions[@]}"; do
    say "native stack of build/$t-$e/OrrinVantor.dll under Wine"
    if ! (cd "$tests" && timeout "$VANTOR_RUN_SECONDS" wine "../$t-$e/tests/stack/jni_stack.exe" \
          "../$t-$e/OrrinVantor.dll" "$e"); then
      failed+=("native stack ($t $e)")
    fi
  done

  # Every setting expanded by the core, bit for bit.
  compare_outputs "$tests" lattice_dump build/current/tests/win32/lattice_dump \
    -- wine "build/$t-current/tests/win32/lattice_dump.exe"
  # Every CIF fixture and corpus file, read by the legacy edition's reader.
  compare_cif_readings "$tests" wine "build/$t-legacy/tests/cif/cif_dump.exe"
  # The delivered DLLs themselves, loaded and called through a stand-in JNIEnv.
  for e in "${editions[@]}"; do
    compare_outputs "$tests" "jni_smoke-$e" "build/$e/tests/win32/jni_smoke" "build/$e/libOrrinVantor.so" "$e" \
      -- wine "build/$t-$e/tests/win32/jni_smoke.exe" "build/$t-$e/OrrinVantor.dll" "$e"
  done
  wineserver -w 2>/dev/null || true
done

[ ${#failed[@]} -eq 0 ] || die "failed under Wine: ${failed[*]}"
say "the ${wine_targets[*]} DLLs checked, loaded and called under Wine as on Linux, ${cif_file_count} CIF files read as on Linux; core and CIF tests pass under Wine"
