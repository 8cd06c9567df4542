#!/usr/bin/env python3
"""Derives the include graphs of the tree and fails on a cycle in either.

    check-folder-cycles.py [--graph] [root]

Two graphs, read from the #include lines:
- the top-level folders: a folder depends on another when one of its files includes a header by a path
  that starts with the other folder's name ("hardware/..." from a file under qxwgen/);
- the libraries CMake builds (qx_add_library, with the sources target_sources adds to them): a source
  belongs to the library that lists it, a header to the library of its source of the same stem, else to
  the library listing most sources of its folder or of the nearest folder above; a file outside every
  library belongs to its top-level folder.
Both must form layers: a cycle is reported with the includes that make it, and the exit status is 1.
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


def library_sources(root, folders):
    """Maps each source file that a qx_add_library call lists to that library's name."""
    libraries = {}
    for folder in folders:
        for directory, files in walk(root, folder):
            if "CMakeLists.txt" not in files:
                continue
            with open(os.path.join(root, directory, "CMakeLists.txt"), encoding="utf-8", errors="replace") as f:
                text = re.sub(r"#.*", "", f.read())
            for pattern, keywords in ((LIBRARY, LIBRARY_KEYWORDS), (ADDED_SOURCES, ADDED_SOURCES_KEYWORDS)):
                for call in pattern.finditer(text):
                    listing = pattern is ADDED_SOURCES
                    for argument in call.group(2).split():
                        if argument in keywords:
                            listing = argument in ("SOURCES", "PRIVATE", "PUBLIC", "INTERFACE")
                        elif listing and "$" not in argument:
                            libraries[f"{directory}/{argument}"] = f"qx-{call.group(1)}"
    return libraries


def owner_by_sources(libraries):
    """The unit of a path: the library that lists it, or the one listing its source of the same stem, or
    the one listing most sources of its folder or the nearest folder above; else its top-level folder."""
    by_folder = collections.defaultdict(collections.Counter)
    for source, library in libraries.items():
        by_folder[os.path.dirname(source)][library] += 1

    def owner(path):
        stem = os.path.splitext(path)[0]
        for suffix in (".cpp", ".cc", ".c"):
            if stem + suffix in libraries:
                return libraries[stem + suffix]
        folder = os.path.dirname(path)
        while folder:
            if by_folder[folder]:
                return sorted(by_folder[folder].items(), key=lambda item: (-item[1], item[0]))[0][0]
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
    libraries = library_sources(arguments.root, folders)
    folder_edges = edges_by(lambda path: path.split("/")[0], arguments.root, folders)
    library_edges = edges_by(owner_by_sources(libraries), arguments.root, folders)
    if arguments.graph:
        graph = graph_of(library_edges)
        units = set(libraries.values()) | {unit for edge in library_edges for unit in edge}
        for unit in sorted(units):
            print(f"{unit}: {' '.join(sorted(graph.get(unit, ())))}")

    folder_cycle = report_cycles("folder", folder_edges)
    # A library cycle inside one folder would repeat a folder cycle's report; only new ones are shown.
    library_cycle = not folder_cycle and report_cycles("library", library_edges)
    return 1 if folder_cycle or library_cycle else 0


if __name__ == "__main__":
    sys.exit(main())
