#!/usr/bin/env bash
# Checks a universal macOS OrrinVantor library against what a JVM on either
# kind of Mac will do with it: one x86-64 and one arm64 slice, each a Mach-O
# dylib for macOS <minimum> or later that exports exactly the edition's JNI
# names (with Mach-O's leading underscore), loads nothing but libSystem and
# takes from it only the C library functions below; the arm64 slice carries
# the code signature without which arm64 macOS refuses to map it, and no
# slice fuses multiply and add.
#   usage: check_dylib.sh <library> <current|legacy> <minimum macOS version>
set -euo pipefail

library=${1:?usage: check_dylib.sh <library> <current|legacy> <minimum>}
edition=${2:?usage: check_dylib.sh <library> <current|legacy> <minimum>}
minimum=${3:?usage: check_dylib.sh <library> <current|legacy> <minimum>}
prefix=_Java_jp_nelvaro_vantor_Vantor_

case "$edition" in
  current) methods=(initVantor getNumberOfChoice getHMfromSPG getSPGfromHM getLatticeType makeLatticeC) ;;
  legacy)  methods=(readCIF makeLatticeC) ;;
  *) echo "check_dylib: unknown edition '$edition'" >&2; exit 2 ;;
esac
wanted_arches="arm64 x86_64"
# Zig's linker exports the two symbols that it defines in every image.
linker_defined="__mh_dylib_header ___dso_handle"
allowed_libraries="/usr/lib/libSystem.B.dylib"
# What the library may take from libSystem: the POSIX open, fstat and read of
# the CIF file (a regular file only, opened without blocking), stdio for the
# diagnostics, strings, number conversion in the C locale (strtod_l, never
# strtod or atof), elementary math, exit for the catalogue's fatal failures,
# and what the compiler and dyld put in by themselves. The C++ runtime, the
# heap, threads, locales and dynamic loading are not on the list: a call of
# any of them would be a dependency that the library must not have. A C
# library call that the library is meant to make belongs here.
allowed_undefined="
  _open _fstat _fstat\$INODE64 _read _lseek _close ___error
  ___stdoutp _fopen _fclose _fread _fgets _fgetc _getc _feof _ferror _fflush _fputs _fwrite
  _printf _puts _putchar _snprintf
  _memchr _memcmp _memcpy _memmove _memset _bzero ___bzero _strchr _strcmp _strncmp _strlen
  _strtod_l _strtol
  _floor _ceil _round _lround _trunc _fabs _sqrt _sin _cos _atan2
  _exit ___stack_chk_fail ___stack_chk_guard dyld_stub_binder"

nm=llvm-nm-14 objdump=llvm-objdump-14 lipo=llvm-lipo-14
[ -f "$library" ] || { echo "check_dylib: FAIL: $library does not exist" >&2; exit 1; }

declare -A count
allowed=" $(tr -s ' \n' ' ' <<<"$allowed_undefined") "
failures=0
fail() { echo "check_dylib: FAIL: $library: $*" >&2; failures=$((failures + 1)); }

arches=$("$lipo" -archs "$library" | tr ' ' '\n' | sed '/^$/d' | sort | tr '\n' ' ')
[ "$arches" = "$wanted_arches " ] || fail "slices are '${arches% }', not '$wanted_arches'"

wanted_exports=$( (for m in "${methods[@]}"; do echo "$prefix$m"; done; tr ' ' '\n' <<<"$linker_defined") | sort)

# Each slice is taken out and read on its own: llvm-otool-14 shows the first
# slice of a universal file whatever -arch says.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for arch in $wanted_arches; do
  case " $arches" in *" $arch "*) ;; *) continue ;; esac
  slice=$work/$arch
  "$lipo" "$library" -thin "$arch" -output "$slice" 2>/dev/null || cp "$library" "$slice"  # not universal
  commands=$("$objdump" --macho --private-headers "$slice")
  headers=$(awk '/^Mach header/ { getline; getline; print; exit }' <<<"$commands")

  case "$arch" in
    arm64) cputype=ARM64 ;;
    x86_64) cputype=X86_64 ;;
  esac
  [ "$(awk '{ print $2 }' <<<"$headers")" = "$cputype" ] || fail "$arch: the slice's header says '$headers'"
  grep -Eq "[[:space:]]DYLIB[[:space:]]" <<<"$headers" || fail "$arch: not a dylib"

  # The build version command: platform macos, minos <minimum>.
  build=$(awk '/cmd LC_BUILD_VERSION/ { on = 1; next }
               on && $1 == "platform" { platform = $2 }
               on && $1 == "minos" { print platform, $2; exit }' <<<"$commands")
  [ "$build" = "macos $minimum" ] || fail "$arch: built for '${build:-no LC_BUILD_VERSION}', not 'macos $minimum'"

  if [ "$arch" = arm64 ] && ! grep -q "cmd LC_CODE_SIGNATURE" <<<"$commands"; then
    fail "arm64: no code signature"
  fi

  # A fused a*b+c rounds once where x86-64 rounds twice, and images near a
  # duplicate or a cell face would be kept or dropped otherwise.
  fused=$("$objdump" -d "$slice" | grep -cE '[[:space:]]v?fn?m(add|sub)[0-9a-z]*[[:space:]]' || true)
  [ "$fused" -eq 0 ] || fail "$arch: $fused fused multiply-add instructions (is -ffp-contract=off gone from CMakeLists.txt?)"

  # What dyld binds by name: the export trie.
  exports=$("$objdump" --macho --exports-trie "$slice" | awk '/^0x/ { print $2 }' | sort)
  if [ "$exports" != "$wanted_exports" ]; then
    fail "$arch: exports differ from the $edition edition's (< expected, > found):"
    diff <(echo "$wanted_exports") <(echo "$exports") >&2 || true
  fi

  libraries=$(awk '/cmd LC_(LOAD|LOAD_WEAK|REEXPORT|LAZY_LOAD|LOAD_UPWARD)_DYLIB$/ { on = 1; next }
                   on && $1 == "name" { print $2; on = 0 }' <<<"$commands")
  for l in $libraries; do
    case " $allowed_libraries " in
      *" $l "*) ;;
      *) fail "$arch: loads $l (only $allowed_libraries is allowed)" ;;
    esac
  done
  [ -n "$libraries" ] || fail "$arch: loads no libSystem"

  # "(undefined) [weak ]external _name (from libSystem)", one per line.
  undefined=$("$nm" -u -m "$slice")
  while read -r line; do
    [ -n "$line" ] || continue
    name=$(awk '{ for (i = 2; i <= NF; i++) if ($i ~ /^\(from/) { print $(i - 1); exit }; print $NF }' <<<"$line")
    case "$line" in
      *"(from libSystem)") ;;
      *) fail "$arch: $name is not bound to libSystem: $line"; continue ;;
    esac
    case "$allowed" in
      *" $name "*) ;;
      *) fail "$arch: takes $name from libSystem, which is not on the list of expected C library functions" ;;
    esac
  done <<<"$undefined"
  count[$arch]=$(wc -l <<<"$undefined")
done

if [ "$failures" -ne 0 ]; then
  echo "check_dylib: $library: $failures problem(s)" >&2
  exit 1
fi
echo "check_dylib: $library ($edition): slices ${arches% }, macOS $minimum or later; exports the" \
  "${#methods[@]} JNI names and the linker's $linker_defined; loads only $allowed_libraries;" \
  "undefined symbols all from it and expected (x86_64 ${count[x86_64]}, arm64 ${count[arm64]});" \
  "arm64 signed; no fused multiply-add"
