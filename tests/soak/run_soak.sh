#!/bin/sh
# Runs the hostile-caller soak in one JVM with -Xcheck:jni and fails on any
# JNI warning even when every request passed: the checker only warns. Skips
# (status 77) when the current edition's library has not been built.
# Usage: run_soak.sh JAVA CURRENT_BUILD CURRENT_CLASSES LEGACY_LIB LEGACY_CLASSES SOAK_CLASSES [--name value]...
# VANTOR_SOAK_SEED=N replays the requests of a printed seed.
java=$1
other=$2
current_classes=$3
legacy_lib=$4
legacy_classes=$5
soak_classes=$6
shift 6

current_lib=
for candidate in "$other/libOrrinVantor.so" "$other/src/libOrrinVantor.so"; do
  if [ -f "$candidate" ]; then
    current_lib=$candidate
    break
  fi
done
if [ -z "$current_lib" ]; then
  echo "soak skipped: no current-edition libOrrinVantor.so in $other;" \
       "build the current edition there or point VANTOR_OTHER_BUILD at its build folder"
  exit 77
fi
if [ -n "$VANTOR_SOAK_SEED" ]; then
  set -- --seed "$VANTOR_SOAK_SEED" "$@"
fi

# File names of the fixtures hold non-ASCII characters.
LC_ALL=C.UTF-8
export LC_ALL
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$java" -Xcheck:jni -Xmx512m -cp "$soak_classes" soak.HostileSoak \
  --current-classes "$current_classes" --current-lib "$current_lib" \
  --legacy-classes "$legacy_classes" --legacy-lib "$legacy_lib" "$@" >"$log" 2>&1
status=$?

# The catalogue's own messages are expected by the thousand: count them
# instead of showing them.
catalogue='^(ERROR|Vantor: Choice dose not exist\.|Choice dose not exist\.|Vantor: Cannot get maxChoice\.\[312\])$'
grep -a -v -E "$catalogue" "$log"
echo "run_soak: $(grep -a -c -E "$catalogue" "$log") catalogue messages on standard output, as expected"
if grep -a -q -e 'WARNING' -e 'FATAL ERROR' "$log"; then
  echo "run_soak: the JVM reported a JNI problem (see above)" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "run_soak: the soak ended with status $status" >&2
fi
exit $status
