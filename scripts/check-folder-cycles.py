#!/usr/bin/env python3
"""Derives the include graphs of the tree and fails on a cycle in either.

    check-folder-cycles.py [--graph] [root]

Two graphs, read from the #include lines of every C and C++ source (scripts/cxxsource.py lists them):
- the top-level folders: a folder depends on another when one of its files includes a header by a path
  that starts with the other folder's name ("hardware/..." from a file under qxwgen/);
- the libraries CMake builds outside platform/ and tests/ (the stand-ins of the system's libraries and the
  tests' own, each of those folders one unit): those of qx_add_library and add_library of any kind, with
  the sources target_sources adds to them, read through the variables the same CMakeLists.txt sets (set,
  list(APPEND)) and wherever a listed path points ("../other/x.cpp"). A listed source belongs to its
  library. A folder belongs to the library that lists its sources, which is also the library of its
  sub-folders that hold no sources; an object library counts only where it is the one library of a
  folder, since beside another library it carries objects the linker must keep (a registration nothing
  refers to), compiled apart. A folder without sources that adds a library of headers only
  (add_library(qx-<name> INTERFACE)) is that library; a file outside every library belongs to its
  top-level folder. A deliverable (qx_add_deliverable) is built over the library of its folder and counts
  as it.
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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cxxsource import Source, source_files, top_level_folders, tree_files  # noqa: E402

# The folders whose libraries are not the product's: the stand-ins of the system's libraries and the tests'
# own, each folder one unit.
NOT_LAYERED = ("platform/", "tests/")
COMMAND = re.compile(r"^[ \t]*(\w+)[ \t]*\(", re.MULTILINE)
ARGUMENT = re.compile(r'"[^"]*"|[^\s"]+')
VARIABLE = re.compile(r"\$\{(\w+)\}")
LIBRARY_KINDS = {"STATIC", "SHARED", "MODULE", "OBJECT"}
SCOPES = {"PRIVATE", "PUBLIC", "INTERFACE"}
QX_LIBRARY_KEYWORDS = {"SOURCES", "DEPS", "PRIVATE_DEPS", "NO_UNITY"}
# Includes listed for each edge of a cycle; the rest are counted.
SHOWN_INCLUDES = 5
# What the folder variables of CMake expand to: the root of the tree, then the folder from it.
ROOT = "${root}"


class CMakeFile:
    """The commands of one CMakeLists.txt, comments left out, with the variables they set expanded."""

    def __init__(self, root, path):
        self.directory = os.path.dirname(path)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as file:
            self.text = re.sub(r"#.*", "", file.read())
        folder = f"{ROOT}/{self.directory}"
        self.variables = {"CMAKE_CURRENT_SOURCE_DIR": [folder], "CMAKE_CURRENT_LIST_DIR": [folder],
                          "CMAKE_SOURCE_DIR": [ROOT]}

    def commands(self):
        """(command name in lower case, its arguments expanded) in order, applying set and list(APPEND)."""
        for match in COMMAND.finditer(self.text):
            depth, end = 1, match.end()
            while end < len(self.text) and depth:
                depth += {"(": 1, ")": -1}.get(self.text[end], 0)
                end += 1
            arguments = [word for argument in ARGUMENT.findall(self.text[match.end():end - 1])
                         for word in self.expand(argument.strip('"'))]
            name = match.group(1).lower()
            if name == "set" and arguments:
                self.variables[arguments[0]] = [a for a in arguments[1:] if a not in ("PARENT_SCOPE", "CACHE")]
            elif name == "list" and arguments[:1] == ["APPEND"] and len(arguments) > 1:
                self.variables.setdefault(arguments[1], []).extend(arguments[2:])
            yield name, arguments

    def expand(self, argument):
        """The words an argument stands for; none when it holds a generator expression or a variable this
        file does not set."""
        whole = VARIABLE.fullmatch(argument)
        if whole:
            return list(self.variables.get(whole.group(1), []))
        if "$<" in argument or any(name not in self.variables for name in VARIABLE.findall(argument)):
            return []
        return [VARIABLE.sub(lambda name: " ".join(self.variables[name.group(1)]), argument)]

    def source(self, argument):
        """The path from the root of a source the file lists, or None for one outside the tree."""
        if argument.startswith(ROOT):
            path = os.path.normpath(argument[len(ROOT):].lstrip("/") or ".")
        elif os.path.isabs(argument):
            return None
        else:
            path = os.path.normpath(os.path.join(self.directory, argument))
        return None if path.startswith("..") else path.replace(os.sep, "/")


class Libraries:
    """The libraries the CMakeLists.txt files of the tree add, with the sources they list."""

    def __init__(self, root):
        self.sources = {}  # source -> library
        self.kinds = {}  # library -> STATIC, SHARED, MODULE or OBJECT
        self.header_libraries = {}  # folder -> its library of headers only
        added = []  # (CMake file, target, what target_sources gives it)
        for path in tree_files(root):
            if os.path.basename(path) == "CMakeLists.txt" and not path.startswith(NOT_LAYERED):
                added += self._read(CMakeFile(root, path))
        for cmake, library, arguments in added:
            if library in self.kinds:
                self._list(cmake, library, arguments, SCOPES)

    def _read(self, cmake):
        """Reads the libraries a file adds; answers its target_sources calls."""
        added = []
        for name, arguments in cmake.commands():
            if name == "qx_add_library" and arguments:
                self.kinds[f"qx-{arguments[0]}"] = "STATIC"
                self._list(cmake, f"qx-{arguments[0]}", arguments[1:], QX_LIBRARY_KEYWORDS, "SOURCES")
            elif name == "add_library" and arguments[1:2] == ["INTERFACE"]:
                self.header_libraries.setdefault(cmake.directory, arguments[0])
            elif name == "add_library" and arguments and not {"ALIAS", "IMPORTED"} & set(arguments):
                self.kinds[arguments[0]] = arguments[1] if arguments[1:2] and arguments[1] in LIBRARY_KINDS \
                    else "STATIC"
                self._list(cmake, arguments[0], arguments[1:], LIBRARY_KINDS | {"EXCLUDE_FROM_ALL"})
            elif name == "target_sources" and arguments:
                added.append((cmake, arguments[0], arguments[1:]))
        return added

    def _list(self, cmake, library, arguments, keywords, sources_keyword=None):
        """Records the sources among `arguments`, its keywords left out; with `sources_keyword`, only those
        after it up to the next keyword."""
        listing = sources_keyword is None
        for argument in arguments:
            if argument in keywords:
                listing = sources_keyword is None or argument == sources_keyword
            elif listing and cmake.source(argument):
                self.sources[cmake.source(argument)] = library

    def by_folder(self):
        """Maps each folder that holds listed sources to the libraries it belongs to: those that list them,
        object libraries left out but where one is the only library there."""
        listing = collections.defaultdict(set)
        for source, library in self.sources.items():
            listing[os.path.dirname(source)].add(library)
        owners = {}
        for folder, libraries in listing.items():
            full = {library for library in libraries if self.kinds[library] != "OBJECT"}
            if full or len(libraries) == 1:
                owners[folder] = full or libraries
        return owners


def report_split_folders(by_folder):
    """Reports each folder that belongs to more than one library; true when there is one."""
    split = sorted((folder, sorted(owners)) for folder, owners in by_folder.items() if len(owners) > 1)
    for folder, owners in split:
        print(f"folder split between libraries: {folder}: {' '.join(owners)}", file=sys.stderr)
    return bool(split)


def owner_of(libraries, by_folder):
    """The unit of a path: the library that lists it; else, going up from its folder, the library of the first
    folder that holds listed sources or adds a library of headers only; else its top-level folder."""

    def owner(path):
        if path in libraries.sources:
            return libraries.sources[path]
        folder = os.path.dirname(path)
        while folder:
            if folder in by_folder:
                return min(by_folder[folder])
            if folder in libraries.header_libraries:
                return libraries.header_libraries[folder]
            folder = os.path.dirname(folder)
        return path.split("/")[0]

    return owner


def includes(root, folders):
    """Yields (including file, line number, included path) for every include of a path into the tree."""
    for path in source_files(root):
        if path.split("/")[0] not in folders:
            continue
        source = Source.read(root, path)
        for offset, header in source.includes():
            if "/" in header and header.split("/")[0] in folders:
                yield path, source.line_number(offset), header


def edges_by(unit, found_includes):
    """Maps (including unit, included unit) to the including lines ("file:line: header")."""
    edges = collections.defaultdict(list)
    for path, number, header in found_includes:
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

    folders = set(top_level_folders(arguments.root))
    found_includes = list(includes(arguments.root, folders))
    libraries = Libraries(arguments.root)
    by_folder = libraries.by_folder()
    folder_edges = edges_by(lambda path: path.split("/")[0], found_includes)
    library_edges = edges_by(owner_of(libraries, by_folder), found_includes)
    if arguments.graph:
        graph = graph_of(library_edges)
        units = set(libraries.sources.values()) | {unit for edge in library_edges for unit in edge}
        for unit in sorted(units):
            print(f"{unit}: {' '.join(sorted(graph.get(unit, ())))}")

    split = report_split_folders(by_folder)
    folder_cycle = report_cycles("folder", folder_edges)
    # A library cycle inside one folder would repeat a folder cycle's report; only new ones are shown.
    library_cycle = not folder_cycle and report_cycles("library", library_edges)
    return 1 if split or folder_cycle or library_cycle else 0


if __name__ == "__main__":
    sys.exit(main())
