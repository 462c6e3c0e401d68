#!/usr/bin/env bash
# Linux builds for other machines, run on this one:
#   linux-arm64   the delivered build/linux-arm64-<edition>/libOrrinVantor.so,
#                 by Debian's g++-aarch64-linux-gnu (cmake/toolchain-aarch64-linux-gnu.cmake);
#   musl-aarch64, musl-x86_64
#                 static programs by the compiler of the macOS slices, with
#                 their flags (cmake/toolchain-zig-musl.cmake): the arm64 and
#                 x86-64 code that the macOS files hold, executed.
# Without --test, builds the linux-arm64 libraries. With --test, also builds
# each target's test programs and runs them, the arm64 ones under
# qemu-aarch64-static (Debian's qemu-user-static): the C++ core tests and
# the CIF tests (musl), the native stack measure, and, compared byte for
# byte with the Linux gcc build's output (build/current, build/legacy), the
# expansion of every setting, both editions through the stand-in JNIEnv and
# the reading of every CIF fixture (and of tests/corpus). It checks the arm64 libraries' exports and
# dependencies, and runs each edition's Java suite in Debian's arm64 JVM
# under qemu when that JVM can be had (tools/arm64_jvm.sh). A target whose
# compiler or emulator cannot be had is skipped with a message.
#   usage: tools/cross.sh [--test]
set -euo pipefail
# shellcheck source=tools/common.sh
. "$(dirname "$0")/common.sh" cross "$@"

export VANTOR_RUN_SECONDS=${VANTOR_CROSS_RUN_SECONDS:-600}
qemu=qemu-aarch64-static
arm64_root=/usr/aarch64-linux-gnu

skipped=()
# Zig cannot be had: the musl targets are left out (tools/zig.sh).
unavailable() { say "$*: skipping the musl targets"; skipped+=(musl); }

# The targets: toolchain file, its arguments, and how a program of it runs here.
targets=()
declare -A toolchain args runner
if [ "$run_tests" -eq 1 ]; then
  targets+=(musl-x86_64 musl-aarch64)
fi
targets+=(linux-arm64)
toolchain=([linux-arm64]=toolchain-aarch64-linux-gnu.cmake
           [musl-aarch64]=toolchain-zig-musl.cmake [musl-x86_64]=toolchain-zig-musl.cmake)
args=([linux-arm64]="" [musl-aarch64]=-DVANTOR_MUSL_ARCH=aarch64 [musl-x86_64]=-DVANTOR_MUSL_ARCH=x86_64)
runner=([linux-arm64]="$qemu -L $arm64_root" [musl-aarch64]="$qemu" [musl-x86_64]="")

# What a target needs on this machine: missing, it fails a build, and the
# checks skip the target.
ready() {  # <target>
  case "$1" in
    linux-arm64)
      if ! command -v aarch64-linux-gnu-g++ >/dev/null; then
        [ "$run_tests" -eq 1 ] || die "aarch64-linux-gnu-g++ not found: install g++-aarch64-linux-gnu (tools/setup.sh cross)"
        say "aarch64-linux-gnu-g++ not found (tools/setup.sh cross): skipping linux-arm64"
        return 1
      fi ;;
    musl-*)
      [[ " ${skipped[*]} " != *" musl "* ]] || return 1 ;;
  esac
  if [[ "$1" == *aarch64 || "$1" == *arm64 ]] && [ "$run_tests" -eq 1 ] && ! command -v "$qemu" >/dev/null; then
    say "$qemu not found (tools/setup.sh cross): skipping $1"
    return 1
  fi
}

configure_and_build() {  # <dir> <edition> <target|native> [cmake target...]
  local dir=$1 e=$2 t=$3
  shift 3
  local a=(-DVANTOR_EDITION="$e")
  if [ "$t" != native ]; then
    a+=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/${toolchain[$t]}" -DVANTOR_TESTS="$([ "$run_tests" -eq 1 ] && echo ON || echo OFF)")
    [ -z "${args[$t]}" ] || a+=("${args[$t]}")
  fi
  say "building ${*:-everything} in $dir"
  cmake_build "$dir" "${a[@]}" "$@"
}

# The test programs of an edition; the library itself where it is delivered.
programs_of() {  # <target> <edition>
  local p=(jni_smoke jni_stack)
  [ "$2" = current ] && p+=(lattice_dump)
  [ "$2" = legacy ] && p+=(cif_dump)
  [ "$1" = linux-arm64 ] && p+=(OrrinVantor)
  if [[ "$1" == musl-* ]]; then
    p+=(core_tests)
    [ "$2" = current ] && p+=(trace_tests)
    [ "$2" = legacy ] && p+=(cif_tests)
  fi
  echo "${p[@]}"
}

if [ "$run_tests" -eq 1 ]; then
  # shellcheck source=tools/zig.sh
  . tools/zig.sh
  command -v llvm-ar-14 >/dev/null && zig_setup || unavailable "llvm-ar-14 or Zig cannot be had"
fi

# All folders at once: each spends much of its time in a few long units
# (and, the first time, in Zig's build of libc++ and musl for its target).
start=$SECONDS
built=()
pids=()
for t in "${targets[@]}"; do
  ready "$t" || continue
  for e in "${editions[@]}"; do
    if [ "$run_tests" -eq 1 ]; then
      # shellcheck disable=SC2046
      configure_and_build "build/$t-$e" "$e" "$t" $(programs_of "$t" "$e") &
    else
      configure_and_build "build/$t-$e" "$e" "$t" OrrinVantor &
    fi
    pids+=($!)
  done
  built+=("$t")
done
for pid in "${pids[@]}"; do
  wait "$pid" || die "a build failed (above)"
done
say "built ${built[*]:-nothing} in $((SECONDS - start))s"
[ "$run_tests" -eq 1 ] || exit 0

# ---- The arm64 libraries: exports, dependencies, stack from the call graphs ----

# The C library is all the current edition may load. The legacy edition's
# CIF reader converts reals with std::from_chars, whose double overload is
# compiled into libstdc++.so.6 (GCC 11 on, GLIBCXX_3.4.29), as on x86-64; it
# may take that and nothing else from it.
declare -A allowed_needed=([current]="libc.so.6" [legacy]="libc.so.6 libstdc++.so.6")
from_libstdcxx="_ZSt10from_charsPKcS0_RdSt12chars_format"
for e in "${editions[@]}"; do
  [[ " ${built[*]} " == *" linux-arm64 "* ]] || break
  library=build/linux-arm64-$e/libOrrinVantor.so
  if [ "$e" = current ]; then
    methods=getHMfromSPG,getLatticeType,getNumberOfChoice,getSPGfromHM,initVantor,makeLatticeC
  else
    methods=makeLatticeC,readCIF
  fi
  sh tests/exports/check_exports.sh aarch64-linux-gnu-nm "$library" \
    "$(tr ',' '\n' <<<"$methods" | sed 's/^/Java_jp_nelvaro_vantor_Vantor_/' | paste -sd,)" >/dev/null ||
    die "$library exports other names than the $e edition's"
  machine=$(aarch64-linux-gnu-readelf -h "$library" | awk -F: '/Machine/ { gsub(/^ +/, "", $2); print $2 }')
  [ "$machine" = AArch64 ] || die "$library is for '$machine', not AArch64"
  needed=$(aarch64-linux-gnu-readelf -d "$library" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
  for n in $needed; do
    [[ " ${allowed_needed[$e]} " == *" $n "* ]] || die "$library needs $n (only ${allowed_needed[$e]} is allowed)"
  done
  cxx=$(aarch64-linux-gnu-nm -D --undefined-only "$library" | awk '/@GLIBCXX/ { sub(/@.*/, "", $2); print $2 }' |
        tr '\n' ' ')
  [ -z "$cxx" ] || [ "$cxx" = "$from_libstdcxx " ] || die "$library takes $cxx from libstdc++"
  say "$library: AArch64, exports the $e edition's JNI names only, needs ${needed:-nothing}"
  python3 tests/stack/stack_paths.py "build/linux-arm64-$e/src" >/dev/null ||
    die "the linux-arm64 $e library's native stack, from its call graphs"
done

# ---- Running them ---------------------------------------------------------------

# The Linux side of the comparisons.
build_linux_reference

failed=()
for t in "${built[@]}"; do
  read -r -a run <<<"${runner[$t]}"
  tests=build/$t-tests
  mkdir -p "$tests"
  for e in "${editions[@]}"; do
    dir=build/$t-$e
    library=$dir/libOrrinVantor.so  # named to the linked-in programs too, which ignore it
    for p in core_tests trace_tests cif_tests; do
      [ -x "$dir/tests/cpp/$p" ] || [ -x "$dir/tests/cif/$p" ] || continue
      exe=$dir/tests/cpp/$p
      [ -x "$exe" ] || exe=$dir/tests/cif/$p
      say "running $exe${run[0]:+ under ${run[0]}}"
      timeout "$VANTOR_RUN_SECONDS" "${run[@]}" "$exe" --gtest_brief=1 || failed+=("$exe")
    done
    say "native stack of the $t $e library, measured by painting"
    (cd "$tests" && timeout "$VANTOR_RUN_SECONDS" "${run[@]}" "../$t-$e/tests/stack/jni_stack" \
       "../$t-$e/libOrrinVantor.so" "$e" >"jni_stack-$e.txt") || failed+=("native stack ($t $e)")
    compare_outputs "$tests" "jni_smoke-$e" "build/$e/tests/win32/jni_smoke" "build/$e/libOrrinVantor.so" "$e" \
      -- "${run[@]}" "$dir/tests/win32/jni_smoke" "$library" "$e"
  done
  compare_outputs "$tests" lattice_dump build/current/tests/win32/lattice_dump \
    -- "${run[@]}" "build/$t-current/tests/win32/lattice_dump"
  compare_cif_readings "$tests" "${run[@]}" "build/$t-legacy/tests/cif/cif_dump"
done

[ ${#failed[@]} -eq 0 ] || die "failed: ${failed[*]}"
say "${built[*]}: the tests pass and every output equals the Linux build's (${cif_file_count:-no} CIF files)"

if [[ " ${built[*]} " == *" linux-arm64 "* ]]; then
  bash tools/arm64_jvm.sh
fi
