#!/usr/bin/env bash
# Checks a Windows OrrinVantor.dll against what a JVM of its bits will do
# with it: a 32-bit or 64-bit PE image that exports exactly the edition's JNI
# names, undecorated, and imports nothing but system DLLs. On 32-bit Windows
# the entry points must also pop the argument bytes the JVM pushes
# (__stdcall, seen as @N in the COFF symbol table that the build keeps);
# 64-bit Windows has one calling convention, and its symbols carry no
# decoration at all.
#   usage: check_dll.sh <OrrinVantor.dll> <current|legacy>
set -euo pipefail

dll=${1:?usage: check_dll.sh <dll> <current|legacy>}
edition=${2:?usage: check_dll.sh <dll> <current|legacy>}
prefix=Java_jp_nelvaro_vantor_Vantor_

# Method name and the bytes of its native arguments on 32-bit Windows:
# JNIEnv*, the class or object, then the Java arguments, each 4 bytes.
case "$edition" in
  current) expected=(initVantor:8 getNumberOfChoice:8 getHMfromSPG:8
                     getSPGfromHM:12 getLatticeType:12 makeLatticeC:20) ;;
  legacy)  expected=(readCIF:40 makeLatticeC:36) ;;
  *) echo "check_dll: unknown edition '$edition'" >&2; exit 2 ;;
esac
allowed_imports="kernel32.dll msvcrt.dll"

[ -f "$dll" ] || { echo "check_dll: FAIL: $dll does not exist" >&2; exit 1; }
# Either mingw-w64 objdump reads both kinds of image.
objdump=objdump
for o in x86_64-w64-mingw32-objdump i686-w64-mingw32-objdump; do
  if command -v "$o" >/dev/null; then objdump=$o; break; fi
done

failures=0
fail() { echo "check_dll: FAIL: $dll: $*" >&2; failures=$((failures + 1)); }

headers=$("$objdump" -p "$dll")
symbols=$("$objdump" -t "$dll")

format=$(sed -n 's/.*file format \(pei-[a-z0-9-]*\).*/\1/p' <<<"$headers" | head -1)
case "$format" in
  pei-i386) bits=32 ;;
  pei-x86-64) bits=64 ;;
  *) fail "not a 32-bit or 64-bit x86 PE image (${format:-no PE format})"; bits=0 ;;
esac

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
  if [ "$bits" -eq 32 ] && ! grep -Eq "[[:space:]]_$name@$bytes\$" <<<"$symbols"; then
    found=$(grep -Eo "_$name(@[0-9]+)?\$" <<<"$symbols" || true)
    fail "$name is not __stdcall with $bytes argument bytes (symbol: ${found:-none})"
  elif [ "$bits" -eq 64 ] && ! grep -Eq "[[:space:]]$name\$" <<<"$symbols"; then
    found=$(grep -Eo "[^[:space:]]*$name[^[:space:]]*\$" <<<"$symbols" || true)
    fail "$name is not in the symbol table undecorated (symbol: ${found:-none})"
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "check_dll: $dll: $failures problem(s)" >&2
  exit 1
fi
echo "check_dll: $dll ($edition, $bits-bit): exports $(wc -l <<<"$exports") JNI names undecorated; imports" $imports
