#!/usr/bin/env python3
"""Derives the graph of the top-level folders from the #include lines and fails on a cycle.

    check-folder-cycles.py [--graph] [root]

A folder depends on another when one of its files includes a header by a path that starts with the other
folder's name ("hardware/..." from a file under qxwgen/). The folders must form layers: a cycle is
reported with the includes that make it, and the exit status is 1. --graph prints each folder with
the folders it includes. Hidden folders and build folders (build/, or one that holds a CMakeCache.txt) at
the root are not read.
"""
import argparse
import collections
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp", ".inc", ".in")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
# Includes listed for each edge of a cycle; the rest are counted.
SHOWN_INCLUDES = 5


def is_build_folder(path):
    return os.path.basename(path) == "build" or os.path.isfile(os.path.join(path, "CMakeCache.txt"))


def top_level_folders(root):
    return {
        name
        for name in os.listdir(root)
        if os.path.isdir(os.path.join(root, name)) and not name.startswith(".")
        and not is_build_folder(os.path.join(root, name))
    }


def folder_includes(root):
    """Maps (including folder, included folder) to the sorted including lines ("file:line: header")."""
    folders = top_level_folders(root)
    edges = collections.defaultdict(list)
    for folder in sorted(folders):
        for directory, subdirectories, files in os.walk(os.path.join(root, folder)):
            subdirectories[:] = sorted(d for d in subdirectories if not d.startswith("."))
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(directory, name)
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = match.group(1).split("/")[0]
                        if target in folders and target != folder and "/" in match.group(1):
                            where = os.path.relpath(path, root)
                            edges[(folder, target)].append(f"{where}:{number}: {match.group(1)}")
    return edges


def cycles(graph):
    """The strongly connected components of more than one folder (Tarjan), each sorted."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for successor in sorted(graph.get(node, ())):
            if successor not in index:
                visit(successor)
                low[node] = min(low[node], low[successor])
            elif successor in on_stack:
                low[node] = min(low[node], index[successor])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", nargs="?", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--graph", action="store_true", help="print each folder and the folders it includes")
    arguments = parser.parse_args()

    edges = folder_includes(arguments.root)
    graph = collections.defaultdict(set)
    for including, included in edges:
        graph[including].add(included)
    if arguments.graph:
        for folder in sorted(top_level_folders(arguments.root)):
            print(f"{folder}: {' '.join(sorted(graph.get(folder, ())))}")

    found = cycles(graph)
    for component in found:
        members = set(component)
        print(f"folder cycle: {' '.join(component)}", file=sys.stderr)
        for (including, included), lines in sorted(edges.items()):
            if including in members and included in members:
                print(f"  {including} -> {included} ({len(lines)} includes)", file=sys.stderr)
                for line in lines[:SHOWN_INCLUDES]:
                    print(f"    {line}", file=sys.stderr)
                if len(lines) > SHOWN_INCLUDES:
                    print(f"    ... and {len(lines) - SHOWN_INCLUDES} more", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
