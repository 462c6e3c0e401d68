# Sourced first by the build scripts of other platforms (tools/windows.sh,
# tools/macos.sh, tools/cross.sh), with the script's name and arguments:
# goes to the project's root ($root), reads the one option, --test, into
# $run_tests, and sets $jobs, $editions, `say`, `die`, `cmake_build`,
# `build_linux_reference`, `compare_outputs` and `compare_cif_readings`.
#   . "$(dirname "$0")/common.sh" <name> "$@"
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD
script_name=$1
shift
run_tests=0
case "${1:-}" in
  --test) run_tests=1 ;;
  "") ;;
  *) echo "usage: tools/$script_name.sh [--test]" >&2; exit 2 ;;
esac

jobs=$(nproc 2>/dev/null || echo 2)
editions=(current legacy)

say() { echo "$script_name: $*"; }
die() { echo "$script_name: FAIL: $*" >&2; exit 1; }

# Configures <dir> from the project's root with the -D options given and
# builds the other words as targets (everything when none is named); the
# output goes to <dir>/configure.log and <dir>/build.log, and a failure
# shows the log's end and dies.
#   cmake_build <dir> [-D<option>...] [target...]
cmake_build() {
  local dir=$1 args=() targets=()
  shift
  for a in "$@"; do
    case "$a" in -D*) args+=("$a") ;; *) targets+=(--target "$a") ;; esac
  done
  mkdir -p "$dir"
  cmake -S . -B "$dir" "${args[@]}" >"$dir/configure.log" 2>&1 ||
    { cat "$dir/configure.log" >&2; die "configuring $dir"; }
  cmake --build "$dir" -j "$jobs" "${targets[@]}" >"$dir/build.log" 2>&1 ||
    { tail -40 "$dir/build.log" >&2; die "building $dir (all of it in $dir/build.log)"; }
}

# The Linux build that every other platform's outputs are held to: both
# editions' libraries, the stand-in JNI program and the dumps.
build_linux_reference() {
  local e extra
  for e in "${editions[@]}"; do
    extra=(lattice_dump)
    [ "$e" = legacy ] && extra=(cif_dump)
    say "building OrrinVantor jni_smoke ${extra[*]} in build/$e"
    # Tests on: a folder that `make demo` configured has them off.
    cmake_build "build/$e" -DVANTOR_EDITION="$e" -DVANTOR_TESTS=ON OrrinVantor jni_smoke "${extra[@]}"
  done
}

# Runs one program on Linux and the other platform's build of it, and holds
# the two outputs to be identical, byte for byte (line ends aside).
#   compare_outputs <folder> <name> <linux command...> -- <runner and command...>
# The outputs go to <folder>/<name>.{linux,other}.txt and a difference to
# <folder>/<name>.diff; a failure is added to the caller's `failed` array.
# VANTOR_RUN_SECONDS (900) bounds each run.
compare_outputs() {
  local folder=$1 name=$2
  shift 2
  local out=$folder/$name linux=() other=()
  while [ "$1" != -- ]; do linux+=("$1"); shift; done
  shift
  other=("$@")
  say "comparing $name with the Linux build's"
  if ! "${linux[@]}" >"$out.linux.txt"; then
    failed+=("$name on Linux"); return
  fi
  if ! timeout "${VANTOR_RUN_SECONDS:-900}" "${other[@]}" >"$out.raw"; then
    failed+=("$name"); return
  fi
  tr -d '\r' <"$out.raw" >"$out.other.txt"
  if ! diff "$out.linux.txt" "$out.other.txt" >"$out.diff"; then
    say "$name differs from the Linux build's ($out.diff):"
    head -20 "$out.diff" >&2
    failed+=("$name comparison")
  fi
}

# Runs the other platform's CIF dump over every fixture and corpus file, in
# one process, and compares what it read with the Linux build's reading
# (build/legacy/tests/cif/cif_dump), through compare_outputs; the number of
# files goes to $cif_file_count.
#   compare_cif_readings <folder> <runner and cif_dump...>
compare_cif_readings() {
  local folder=$1 files
  shift
  mapfile -t files < <(find tests/cif/fixtures tests/corpus -name '*.cif' | LC_ALL=C sort)
  cif_file_count=${#files[@]}
  compare_outputs "$folder" cif_dump build/legacy/tests/cif/cif_dump "${files[@]}" -- "$@" "${files[@]}"
}
