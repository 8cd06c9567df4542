#!/usr/bin/env python3
"""Derives the include graphs of the tree and fails on a cycle in either.

    check-folder-cycles.py [--graph] [root]

Two graphs, read from the #include lines:
- the top-level folders: a folder depends on another when one of its files includes a header by a path
  that starts with the other folder's name ("hardware/..." from a file under qxwgen/);
- the libraries CMake builds, read by folder: the sources a folder holds belong to one library
  (qx_add_library, with the sources target_sources adds to it), which is the library of every file of that
  folder and of its sub-folders that hold no sources; a folder without sources that adds a library of
  headers only (add_library(qx-<name> INTERFACE)) is that library; a file outside every library belongs to
  its top-level folder.
Both must form layers: a cycle is reported with the includes that make it, and the exit status is 1. A
folder whose sources two libraries list is reported and fails too.
--graph prints each library with the libraries it includes. Hidden folders and build folders (build/, or
one that holds a CMakeCache.txt) at the root are not read.
"""
import argparse
import collections
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp", ".inc", ".in")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
LIBRARY = re.compile(r"^\s*qx_add_library\s*\(\s*([A-Za-z0-9_.+-]+)([^)]*)\)", re.MULTILINE)
# Sources added later to a library of the same folder: target_sources(qx-<name> PRIVATE ...).
ADDED_SOURCES = re.compile(r"^\s*target_sources\s*\(\s*qx-([A-Za-z0-9_.+-]+)([^)]*)\)", re.MULTILINE)
# A library of headers only: add_library(qx-<name> INTERFACE).
INTERFACE_LIBRARY = re.compile(r"^\s*add_library\s*\(\s*(qx-[A-Za-z0-9_.+-]+)\s+INTERFACE\s*\)", re.MULTILINE)
LIBRARY_KEYWORDS = {"SOURCES", "DEPS", "PRIVATE_DEPS", "NO_UNITY"}
ADDED_SOURCES_KEYWORDS = {"PRIVATE", "PUBLIC", "INTERFACE"}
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


def walk(root, folder):
    """Yields (folder path relative to root, file names) under a top-level folder, hidden folders left out."""
    for directory, subdirectories, files in os.walk(os.path.join(root, folder)):
        subdirectories[:] = sorted(d for d in subdirectories if not d.startswith("."))
        yield os.path.relpath(directory, root).replace(os.sep, "/"), sorted(files)


def cmake_texts(root, folders):
    """Yields (folder, its CMakeLists.txt without comments) for each folder that holds one."""
    for folder in folders:
        for directory, files in walk(root, folder):
            if "CMakeLists.txt" in files:
                with open(os.path.join(root, directory, "CMakeLists.txt"), encoding="utf-8", errors="replace") as f:
                    yield directory, re.sub(r"#.*", "", f.read())


def library_sources(texts):
    """Maps each source file that a qx_add_library call of the (folder, text) pairs lists to that library's
    name."""
    libraries = {}
    for directory, text in texts:
        for pattern, keywords in ((LIBRARY, LIBRARY_KEYWORDS), (ADDED_SOURCES, ADDED_SOURCES_KEYWORDS)):
            for call in pattern.finditer(text):
                listing = pattern is ADDED_SOURCES
                for argument in call.group(2).split():
                    if argument in keywords:
                        listing = argument in ("SOURCES", "PRIVATE", "PUBLIC", "INTERFACE")
                    elif listing and "$" not in argument:
                        libraries[f"{directory}/{argument}"] = f"qx-{call.group(1)}"
    return libraries


def interface_libraries(texts):
    """Maps each folder whose CMakeLists.txt adds a library of headers only to that library's name."""
    found = {}
    for directory, text in texts:
        for call in INTERFACE_LIBRARY.finditer(text):
            found.setdefault(directory, call.group(1))
    return found


def libraries_by_folder(libraries):
    """Maps each folder that holds listed sources to the libraries that list them."""
    by_folder = collections.defaultdict(set)
    for source, library in libraries.items():
        by_folder[os.path.dirname(source)].add(library)
    return by_folder


def report_split_folders(by_folder):
    """Reports each folder whose sources more than one library lists; true when there is one."""
    split = sorted((folder, sorted(owners)) for folder, owners in by_folder.items() if len(owners) > 1)
    for folder, owners in split:
        print(f"folder split between libraries: {folder}: {' '.join(owners)}", file=sys.stderr)
    return bool(split)


def owner_by_folder(by_folder, header_libraries):
    """The unit of a path: going up from its folder, the library of the first folder that holds listed
    sources or adds a library of headers only; else its top-level folder."""

    def owner(path):
        folder = os.path.dirname(path)
        while folder:
            if folder in by_folder:
                return min(by_folder[folder])
            if folder in header_libraries:
                return header_libraries[folder]
            folder = os.path.dirname(folder)
        return path.split("/")[0]

    return owner


def includes(root, folders):
    """Yields (including file, line number, included path) for every include of a path into the tree."""
    for folder in sorted(folders):
        for directory, files in walk(root, folder):
            for name in files:
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = f"{directory}/{name}"
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if match and "/" in match.group(1) and match.group(1).split("/")[0] in folders:
                            yield path, number, match.group(1)


def edges_by(unit, root, folders):
    """Maps (including unit, included unit) to the including lines ("file:line: header")."""
    edges = collections.defaultdict(list)
    for path, number, header in includes(root, folders):
        including, included = unit(path), unit(header)
        if including != included:
            edges[(including, included)].append(f"{path}:{number}: {header}")
    return edges


def cycles(graph):
    """The strongly connected components of more than one node (Tarjan), each sorted."""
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


def graph_of(edges):
    graph = collections.defaultdict(set)
    for including, included in edges:
        graph[including].add(included)
    return graph


def report_cycles(kind, edges):
    found = cycles(graph_of(edges))
    for component in found:
        members = set(component)
        print(f"{kind} cycle: {' '.join(component)}", file=sys.stderr)
        for (including, included), lines in sorted(edges.items()):
            if including in members and included in members:
                print(f"  {including} -> {included} ({len(lines)} includes)", file=sys.stderr)
                for line in lines[:SHOWN_INCLUDES]:
                    print(f"    {line}", file=sys.stderr)
                if len(lines) > SHOWN_INCLUDES:
                    print(f"    ... and {len(lines) - SHOWN_INCLUDES} more", file=sys.stderr)
    return bool(found)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", nargs="?", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--graph", action="store_true",
                        help="print each library (and each folder outside the libraries) with what it includes")
    arguments = parser.parse_args()

    folders = top_level_folders(arguments.root)
    texts = list(cmake_texts(arguments.root, folders))
    libraries = library_sources(texts)
    by_folder = libraries_by_folder(libraries)
    folder_edges = edges_by(lambda path: path.split("/")[0], arguments.root, folders)
    owner = owner_by_folder(by_folder, interface_libraries(texts))
    library_edges = edges_by(owner, arguments.root, folders)
    if arguments.graph:
        graph = graph_of(library_edges)
        units = set(libraries.values()) | {unit for edge in library_edges for unit in edge}
        for unit in sorted(units):
            print(f"{unit}: {' '.join(sorted(graph.get(unit, ())))}")

    split = report_split_folders(by_folder)
    folder_cycle = report_cycles("folder", folder_edges)
    # A library cycle inside one folder would repeat a folder cycle's report; only new ones are shown.
    library_cycle = not folder_cycle and report_cycles("library", library_edges)
    return 1 if split or folder_cycle or library_cycle else 0


if __name__ == "__main__":
    sys.exit(main())
