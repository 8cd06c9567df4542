#!/usr/bin/env bash
# check-kernel-method-names.sh [<root>]: fails when a source speaks of a kernel-driver method by its
# interface name (driverMethodNN, in either case of its hex digits), in a source of any suffix a C or C++
# file takes (.h, .inl, .cpp, .def, ...; scripts/cxxsource.py lists them). The code declares, implements
# and calls each method by the name the method list gives it; the interface name stands only in the list's
# interface-name column, hardware/driverProxy/KernelMethodList.h.
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
root=$(cd "${1:-$scripts/..}" && pwd)
PYTHONPATH="$scripts" exec python3 - "$root" <<'CHECK'
import os
import re
import sys

from cxxsource import Source, source_files

root = sys.argv[1]
METHOD_LIST = "hardware/driverProxy/KernelMethodList.h"
INTERFACE_NAME = re.compile(r"\b[dD]riverMethod[0-9A-Fa-f]{2}\b")

found = []
for path in source_files(root):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as file:
        text = file.read()
    if path != METHOD_LIST and INTERFACE_NAME.search(text):
        source = Source(path, text)
        found += [(path, source.line_number(match.start()), source.line(match.start()))
                  for match in INTERFACE_NAME.finditer(text)]
for path, line_number, line in found:
    print(f"{path}:{line_number}:{line}", file=sys.stderr)
if found:
    sys.exit(f"check-kernel-method-names: call these kernel methods by their names in {METHOD_LIST}")
print("kernel method name check: no interface name outside the method list")
CHECK
