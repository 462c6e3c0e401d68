#!/bin/sh
# Runs a JVM with -Xcheck:jni and fails when it reports any JNI warning, even
# if every test passed: the checker only warns, it does not fail a call.
# Usage: run_junit.sh JAVA ARGS...
java=$1
shift
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$java" -Xcheck:jni "$@" >"$log" 2>&1
status=$?
cat "$log"
if grep -q -e 'WARNING' -e 'FATAL ERROR' "$log"; then
  echo "run_junit: the JVM reported a JNI problem (see above)" >&2
  exit 1
fi
exit $status
