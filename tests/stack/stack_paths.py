#!/usr/bin/python3
"""The deepest native stack of each JNI entry point, from GCC's call graphs.

GCC's -fcallgraph-info=su writes, per object file, every function with its
frame size and every call it makes. Summed along the call paths from each
exported entry point, the frames give an upper bound of the library's own
stack (every frame taken whole, whether the path is taken or not). Calls out
of the library (the C library, the JVM's functions through the JNIEnv table)
are not counted; the painting test (jni_stack) measures them too.

usage: stack_paths.py [--limit BYTES] FOLDER...   (the build folders of the library's objects)
"""

import argparse
import os
import re
import sys

ENTRY_PREFIX = "Java_jp_nelvaro_vantor_Vantor_"
NODE = re.compile(r'node: \{ title: "([^"]*)" label: "([^"]*)"')
EDGE = re.compile(r'edge: \{ sourcename: "([^"]*)" targetname: "([^"]*)"')
BYTES = re.compile(r"\\n(\d+) bytes \(")


def read_graphs(folders):
    frames, calls = {}, {}
    for folder in folders:
        for root, _, files in os.walk(folder):
            for name in files:
                if not name.endswith(".ci"):
                    continue
                with open(os.path.join(root, name), encoding="utf-8", errors="replace") as graph:
                    for line in graph:
                        node = NODE.match(line)
                        if node:
                            size = BYTES.search(node.group(2))
                            if size:
                                frames[node.group(1)] = int(size.group(1))
                            continue
                        edge = EDGE.match(line)
                        if edge:
                            calls.setdefault(edge.group(1), set()).add(edge.group(2))
    return frames, calls


def deepest(function, frames, calls, memo, active, recursive):
    """(bytes, path) of the deepest path from function; external calls count 0.

    A call back into a function on the path (std::sort's introsort, whose
    depth is bounded by its input) is counted once and reported.
    """
    if function in memo:
        return memo[function]
    if function in active:
        recursive.add(function)
        return (0, [])
    active.add(function)
    best = (0, [])
    for callee in calls.get(function, ()):
        if callee in frames:
            best = max(best, deepest(callee, frames, calls, memo, active, recursive), key=lambda b: b[0])
    active.discard(function)
    memo[function] = (frames.get(function, 0) + best[0], [function] + best[1])
    return memo[function]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--limit", type=int, default=40 * 1024)
    parser.add_argument("folders", nargs="+")
    args = parser.parse_args()
    frames, calls = read_graphs(args.folders)
    entries = sorted(f for f in frames if f.startswith(ENTRY_PREFIX))
    if not entries:
        raise SystemExit("stack_paths: no entry point in %s (built without -fcallgraph-info=su?)"
                         % " ".join(args.folders))
    memo = {}
    over = 0
    recursive = set()
    for entry in entries:
        size, path = deepest(entry, frames, calls, memo, set(), recursive)
        flag = "  OVER %d" % args.limit if size > args.limit else ""
        over += size > args.limit
        print("%-18s %6d bytes%s" % (entry[len(ENTRY_PREFIX):], size, flag))
        for function in path:
            print("    %6d  %s" % (frames[function], function.split(":")[-1]))
    for function in sorted(recursive):
        print("recursive, counted once: %s" % function.split(":")[-1])
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
