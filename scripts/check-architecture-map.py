#!/usr/bin/env python3
"""Fails when ARCHITECTURE.md no longer maps the tree.

    check-architecture-map.py [root]

Every top-level folder has a row in the folder table ("| `name/` |"), and every namespace that the C and
C++ sources outside tests/, bench/ and examples/ open has a row in the namespace glossary ("| `name` |").
Namespaces are followed through the braces of the code, comments and literals left out. A nested
namespace is covered by the row of its full name, or by the row of the part below an enclosing namespace
that is covered itself (`qxVelmarQXFgenPlugin::nQXAPAL000` by `nQXAPAL000`, as `qxVelmarQXFgenPlugin` has a
row; `other::nQXAPAL000` is not). Left out, as the glossary says: anonymous namespaces
and what they hold, `detail`, `internal`, `testing`, `test` and names ending in `_detail`, and a namespace
that one .cpp file opens inside `qxVelmarQXFgenPlugin` or `impexp` for its own helpers.
Every path the map names in backquotes exists: one with a slash from the root, or inside the folder of its
row in the folder table (`caseFolding/` in the row of `foundation/`); a file name alone somewhere in the tree.
"""
import collections
import os
import re
import sys

from cxxsource import Source, is_build_folder, source_files, top_level_folders

# A namespace opening (its name, empty when anonymous), or a brace.
TOKEN = re.compile(r"\b(?:inline\s+)?namespace\s+([A-Za-z_][\w:]*)?\s*\{|[{}]")
FOLDER_ROW = re.compile(r"^\|\s*`([^`/]+)/`\s*\|")
NAMESPACE_ROW = re.compile(r"^\|\s*`([\w:]+)`")
QUOTED = re.compile(r"`([^`\n]+)`")
PATH = re.compile(r'"?([\w.+-]+(?:/[\w.+-]+)*/?)"?')
FILE_NAME = re.compile(r"[\w.+-]+\.(?:h|hpp|inl|c|cc|cpp|def|cmake|txt|py|sh|map|md|lua|in)")
HIDDEN = {"detail", "internal", "testing", "test"}
# Folders whose namespaces are the tests' and benchmarks' own.
UNMAPPED_SOURCES = {"tests", "bench", "examples"}
FILE_HELPER_PARENTS = {"qxVelmarQXFgenPlugin", "impexp"}


def namespaces_of(code):
    """The full names of the named namespaces a file's code opens outside every anonymous one."""
    stack, found = [], set()
    for token in TOKEN.finditer(code):
        if token.group(0) == "}":
            if stack:
                stack.pop()
        elif token.group(0) == "{":
            stack.append(None)
        else:
            stack.append(token.group(1) or "")
            names = [name for name in stack if name is not None]
            if all(names):
                found.add("::".join(names))
    return found


def tree_namespaces(root):
    """Maps each namespace to the files that open it."""
    files = collections.defaultdict(set)
    for path in source_files(root, left_out=[folder + "/" for folder in UNMAPPED_SOURCES]):
        for namespace in namespaces_of(Source.read(root, path).code):
            files[namespace].add(path)
    return files


def left_out(namespace, files):
    parts = namespace.split("::")
    if any(part in HIDDEN or part.endswith("_detail") for part in parts):
        return True
    one_cpp = len(files) == 1 and next(iter(files)).endswith((".cpp", ".cc"))
    return one_cpp and len(parts) > 1 and parts[-2] in FILE_HELPER_PARENTS


def covered(namespace, glossary):
    if namespace in glossary:
        return True
    parts = namespace.split("::")
    return any("::".join(parts[split:]) in glossary and covered("::".join(parts[:split]), glossary)
               for split in range(1, len(parts)))


def table_rows(text, heading, row):
    section = text.split(f"\n## {heading}\n", 1)
    if len(section) < 2:
        return set()
    body = section[1].split("\n## ", 1)[0]
    return {match.group(1) for line in body.splitlines() for match in [row.match(line)] if match}


def file_names(root):
    """The names of the files of the tree, build and hidden folders left out."""
    names = set()
    for directory, subdirectories, files in os.walk(root):
        subdirectories[:] = [d for d in subdirectories
                             if not d.startswith(".") and not is_build_folder(os.path.join(directory, d))]
        names.update(files)
    return names


def missing_paths(root, text):
    """A line for each path in backquotes that names nothing of the tree."""
    names, missing, row_folder = None, [], None
    for number, line in enumerate(text.splitlines(), 1):
        folder_row = FOLDER_ROW.match(line)
        row_folder = folder_row.group(1) if folder_row else None
        for quoted in QUOTED.findall(line):
            path = PATH.fullmatch(quoted)
            if not path:
                continue
            path = path.group(1)
            if "/" in path:
                bases = [root] + ([os.path.join(root, row_folder)] if row_folder else [])
                if not any(os.path.exists(os.path.join(base, path)) for base in bases):
                    missing.append(f"line {number}: `{path}` names no file or folder")
            elif FILE_NAME.fullmatch(path):
                names = file_names(root) if names is None else names
                if path not in names:
                    missing.append(f"line {number}: `{path}` names no file of the tree")
    return missing


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    with open(os.path.join(root, "ARCHITECTURE.md"), encoding="utf-8") as f:
        text = f.read()
    folders = table_rows(text, "Folders", FOLDER_ROW)
    glossary = table_rows(text, "Namespaces", NAMESPACE_ROW)
    missing = [f"folder {name}/ has no row in the folder table" for name in top_level_folders(root)
               if name not in folders]
    for namespace, files in sorted(tree_namespaces(root).items()):
        if not left_out(namespace, files) and not covered(namespace, glossary):
            missing.append(f"namespace {namespace} ({sorted(files)[0]}) has no row in the glossary")
    missing += missing_paths(root, text)
    for line in missing:
        print(f"ARCHITECTURE.md: {line}", file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
