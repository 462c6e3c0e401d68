#!/usr/bin/env bash
# Runs each edition's Java suite (its main JVM, java_<edition> as CTest runs
# it) in Debian's arm64 JVM under qemu-aarch64-static, against the arm64
# library build/linux-arm64-<edition>/libOrrinVantor.so; called by
# tools/cross.sh --test once that library is built and checked.
#
# The JVM is Debian's openjdk-17-jre-headless for arm64, with zlib1g, the
# one library it needs beyond what g++-aarch64-linux-gnu brings
# (/usr/aarch64-linux-gnu): fetched by apt-get download through a package
# list of its own (build/arm64-jvm/apt), within VANTOR_ARM64_JVM_FETCH_SECONDS
# (600), and unpacked into build/arm64-jvm/root, not installed: installing it
# the multiarch way would move the machine's amd64 JDK to the arm64
# package's version, which Multi-Arch: same requires. A JVM that cannot be
# had is skipped with a message; each suite gets VANTOR_ARM64_JVM_SECONDS
# (600).
set -euo pipefail
# shellcheck source=tools/common.sh
. "$(dirname "$0")/common.sh" arm64_jvm "$@"

fetch_seconds=${VANTOR_ARM64_JVM_FETCH_SECONDS:-600}
run_seconds=${VANTOR_ARM64_JVM_SECONDS:-600}
qemu=qemu-aarch64-static
cross_root=/usr/aarch64-linux-gnu
work=$root/build/arm64-jvm
jvm_root=$work/root
packages=(openjdk-17-jre-headless zlib1g)
java=$jvm_root/usr/lib/jvm/java-17-openjdk-arm64/bin/java

skip() { say "$*: skipping the Java suites in the arm64 JVM"; exit 0; }

command -v "$qemu" >/dev/null || skip "$qemu not found"
[ -e "$cross_root/lib/ld-linux-aarch64.so.1" ] || skip "no arm64 C library in $cross_root"

# apt's own state for arm64 alone: the machine's package lists and its
# architectures stay as they are.
apt_arm64=(-q -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache"
           -o Dir::State::status="$work/apt/status" -o APT::Architecture=arm64 -o APT::Architectures=arm64
           -o Debug::NoLocking=1)

fetch_jvm() {
  local start=$SECONDS left
  rm -rf "$work/apt" "$work/debs" "$jvm_root"
  mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/debs"
  : >"$work/apt/status"
  say "fetching ${packages[*]} for arm64 with apt-get download (at most ${fetch_seconds}s)"
  if ! timeout "$fetch_seconds" apt-get "${apt_arm64[@]}" update >"$work/fetch.log" 2>&1; then
    say "the arm64 package list failed or took more than ${fetch_seconds}s ($work/fetch.log)"
    return 1
  fi
  left=$((fetch_seconds - (SECONDS - start)))
  # As root, into build/: apt's _apt user cannot write there and says so.
  if [ "$left" -le 0 ] || ! (cd "$work/debs" &&
      timeout "$left" apt-get "${apt_arm64[@]}" download "${packages[@]}") >>"$work/fetch.log" 2>&1; then
    say "downloading ${packages[*]} failed or took more than ${fetch_seconds}s in all ($work/fetch.log)"
    return 1
  fi
  mkdir -p "$jvm_root/lib"
  for deb in "$work"/debs/*.deb; do dpkg-deb -x "$deb" "$jvm_root"; done
  # qemu looks for the program's loader under its prefix, /lib.
  ln -sf "$cross_root/lib/ld-linux-aarch64.so.1" "$jvm_root/lib/ld-linux-aarch64.so.1"
  rm -rf "$work/apt"
  say "arm64 JVM fetched and unpacked in $((SECONDS - start))s ($(du -sh "$work/debs" | cut -f1) of packages)"
}

runs() {
  QEMU_LD_PREFIX=$jvm_root LD_LIBRARY_PATH=$cross_root/lib:$jvm_root/lib/aarch64-linux-gnu \
    timeout 120 "$qemu" "$java" -version >/dev/null 2>&1
}

[ -x "$java" ] && runs || fetch_jvm || skip "the arm64 JVM cannot be had"
runs || skip "$java does not start under $qemu"

# The launcher that the suites' command lines name in place of the JVM: under
# qemu, with the arm64 C library and the unpacked packages' libraries; paths
# under /etc (the JVM's configuration, jvm-arm64.cfg) are found in the
# unpacked root first.
launcher=$work/java
cat >"$launcher" <<EOF
#!/bin/sh
QEMU_LD_PREFIX='$jvm_root' LD_LIBRARY_PATH='$cross_root/lib:$jvm_root/lib/aarch64-linux-gnu' exec '$qemu' '$java' -Djdk.lang.Process.launchMechanism=FORK "\$@"
EOF
chmod +x "$launcher"
say "running under $("$launcher" -version 2>&1 | sed -n 2p) in $qemu"

# The main JVM's command line of an edition's suite as CTest has it, with the
# arm64 JVM and library, one word to a line.
suite_command() {  # <edition>
  (cd "build/$1" && ctest --show-only=json-v1 -R "^java_$1\$") | python3 -c '
import json, sys
tests = json.load(sys.stdin)["tests"]
if len(tests) != 1:
    sys.exit("expected one test java_<edition>, found %d" % len(tests))
launcher, linux_dir, arm64_dir = sys.argv[1:4]
command = tests[0]["command"]
for i, word in enumerate(command):
    if word.startswith("-Djava.library.path="):
        command[i] = "-Djava.library.path=" + arm64_dir
    elif word.endswith("/run_junit.sh"):
        command[i + 1] = launcher
    else:  # what the library build wrote, such as its label class name
        command[i] = word.replace(linux_dir + "/src/", arm64_dir + "/src/")
print("\n".join(command))
' "$launcher" "$root/build/$1" "$root/build/linux-arm64-$1"
}

# Both editions' JVMs at once, each bounded.
start=$SECONDS
declare -A pid
for e in "${editions[@]}"; do
  [ -f "build/linux-arm64-$e/libOrrinVantor.so" ] || die "build/linux-arm64-$e/libOrrinVantor.so is not built (tools/cross.sh)"
  # The classes of the Linux build's suite: bytecode runs on either JVM. (All
  # of the folder: the suite's JVMs take classes of several targets; make
  # test has built it already.)
  cmake --build "build/$e" -j "$jobs" >/dev/null || die "building build/$e for its Java suite"
  mapfile -t command < <(suite_command "$e")
  [ ${#command[@]} -gt 0 ] || die "no java_$e test in build/$e"
  say "the $e edition's Java suite in the arm64 JVM, against build/linux-arm64-$e/libOrrinVantor.so"
  (cd "build/$e/tests/java" && LC_ALL=C.UTF-8 exec timeout "$run_seconds" "${command[@]}") >"$work/java_$e.log" 2>&1 &
  pid[$e]=$!
done
failed=()
for e in "${editions[@]}"; do
  if wait "${pid[$e]}"; then
    say "$e: $(grep -E 'tests (successful|failed)' "$work/java_$e.log" | tr -s ' []' ' ' | paste -sd,)"
  else
    tail -30 "$work/java_$e.log" >&2
    failed+=("java_$e")
  fi
done
[ ${#failed[@]} -eq 0 ] || die "failed in the arm64 JVM: ${failed[*]} (build/arm64-jvm/java_<edition>.log)"
say "both editions' Java suites pass in the arm64 JVM, in $((SECONDS - start))s"
