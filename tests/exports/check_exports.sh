#!/bin/sh
# Compares the defined dynamic symbols of a shared library with a list.
# Usage: check_exports.sh NM LIBRARY NAME1,NAME2,...
nm=$1
library=$2
expected=$(printf '%s\n' "$3" | tr ',' '\n' | sort)
actual=$("$nm" -D --defined-only "$library" | awk '{print $NF}' | sort) || exit 1
if [ "$actual" != "$expected" ]; then
  echo "check_exports: $library exports"
  printf '%s\n' "$actual"
  echo "check_exports: expected exactly"
  printf '%s\n' "$expected"
  exit 1
fi
printf '%s\n' "$actual"
