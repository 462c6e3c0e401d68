#!/usr/bin/env bash
# Checks a 32-bit Windows OrrinVantor.dll against what the JVM will do with
# it: a 32-bit PE image that exports exactly the edition's JNI names,
# undecorated, imports nothing but system DLLs, and whose entry points pop
# the argument bytes the JVM pushes (__stdcall, seen as @N in the COFF symbol
# table that the build keeps).
#   usage: check_dll.sh <OrrinVantor.dll> <current|legacy>
set -euo pipefail

dll=${1:?usage: check_dll.sh <dll> <current|legacy>}
edition=${2:?usage: check_dll.sh <dll> <current|legacy>}
prefix=Java_jp_nelvaro_vantor_Vantor_

# Method name and the bytes of its native arguments: JNIEnv*, the class or
# object, then the Java arguments, each 4 bytes on win32.
case "$edition" in
  current) expected=(initVantor:8 getNumberOfChoice:8 getHMfromSPG:8
                     getSPGfromHM:12 getLatticeType:12 makeLatticeC:20) ;;
  legacy)  expected=(readCIF:40 makeLatticeC:36) ;;
  *) echo "check_dll: unknown edition '$edition'" >&2; exit 2 ;;
esac
allowed_imports="kernel32.dll msvcrt.dll"

if command -v i686-w64-mingw32-objdump >/dev/null; then
  objdump=i686-w64-mingw32-objdump
else
  objdump=objdump
fi
[ -f "$dll" ] || { echo "check_dll: FAIL: $dll does not exist" >&2; exit 1; }

failures=0
fail() { echo "check_dll: FAIL: $dll: $*" >&2; failures=$((failures + 1)); }

headers=$("$objdump" -p "$dll")
symbols=$("$objdump" -t "$dll")

grep -q "file format pei-i386" <<<"$headers" || fail "not a 32-bit PE image"

# The export name table lists one "[ n] name" line per export.
exports=$(awk '/^\[Ordinal\/Name Pointer\] Table/ { on = 1; next }
               on && NF == 0 { on = 0 }
               on { print $NF }' <<<"$headers" | sort)
wanted=$(for e in "${expected[@]}"; do echo "$prefix${e%%:*}"; done | sort)
if [ "$exports" != "$wanted" ]; then
  fail "exports differ from the $edition edition's (< expected, > found):"
  diff <(echo "$wanted") <(echo "$exports") >&2 || true
fi

imports=$(awk '/DLL Name:/ { print $3 }' <<<"$headers")
for i in $imports; do
  case " $allowed_imports " in
    *" ${i,,} "*) ;;
    *) fail "imports $i (only ${allowed_imports// /, } are allowed)" ;;
  esac
done

for e in "${expected[@]}"; do
  name=$prefix${e%%:*} bytes=${e##*:}
  if ! grep -Eq "[[:space:]]_$name@$bytes\$" <<<"$symbols"; then
    found=$(grep -Eo "_$name(@[0-9]+)?\$" <<<"$symbols" || true)
    fail "$name is not __stdcall with $bytes argument bytes (symbol: ${found:-none})"
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "check_dll: $dll: $failures problem(s)" >&2
  exit 1
fi
echo "check_dll: $dll ($edition): exports $(wc -l <<<"$exports") JNI names undecorated; imports" $imports
