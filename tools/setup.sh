#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need and that a
# fresh machine lacks. Does nothing when everything is present; installs only
# when run as root.
set -euo pipefail

wanted=(cmake g++ libgtest-dev libbenchmark-dev openjdk-17-jdk-headless python3-gemmi python3-spglib junit5
        clang libclang-rt-14-dev g++-mingw-w64-i686 binutils-mingw-w64-i686)
if [ -n "${VANTOR_EXTRA_PACKAGES:-}" ]; then
  read -r -a extra <<<"$VANTOR_EXTRA_PACKAGES"
  wanted+=("${extra[@]}")
fi

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "setup: missing packages: ${missing[*]} (run as root, or install them)" >&2
  exit 1
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
