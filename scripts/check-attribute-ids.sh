#!/usr/bin/env bash
# check-attribute-ids.sh [<root>]: fails when an identifier of the driver's attribute catalogue is written
# as a number in code, or a row of the catalogue does not name its identifier. Code names every identifier
# by foundation/constants/AttributeIds.h (or, through the public API, by qxFgenVelmarAttributes.h); that
# header holds every identifier of the catalogue, public and internal, and the check reads it from there.
# A number is an identifier whatever its spelling: decimal, hexadecimal, octal or binary, any suffix
# (1250003U, 1250003L), digit separators (1'250'003). Comments and the text of literals are not code.
# Files where the number is the point:
#   - the two generated headers and attributes/table/IviAttributeRows.cpp, the table they are written from
#     (with foundation/constants/CatalogueOnlyAttributeIds.txt, no code);
#   - platform/ and tests/platform/: the stand-ins include nothing of the product;
#   - tests/foundation/, tests/frameworks/: the generic layers store an identifier as a plain number;
#   - tests/impexp/: the import/export documents carry identifiers as numbers, checked independently.
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
root=$(cd "${1:-$scripts/..}" && pwd)
PYTHONPATH="$scripts" exec python3 - "$root" <<'CHECK'
import os
import re
import sys

from cxxsource import Source, source_files

root = sys.argv[1]
IDS_HEADER = "foundation/constants/AttributeIds.h"
CATALOGUE = "experts/attributes/AttributeCatalogue.cpp"
LEFT_OUT = (IDS_HEADER, "api/include/qxFgenVelmarAttributes.h", "attributes/table/IviAttributeRows.cpp",
            "platform/", "tests/platform/", "tests/foundation/", "tests/frameworks/", "tests/impexp/")

with open(os.path.join(root, IDS_HEADER), encoding="utf-8") as header:
    ids = {int(value) for value in
           re.findall(r"^inline constexpr std::uint32_t k\w+ = ([0-9]+);", header.read(), re.M)}
if not ids:
    sys.exit(f"check-attribute-ids: no identifiers in {IDS_HEADER}")

paths = source_files(root, LEFT_OUT)
status = 0
found = [(source.path, source.line_number(offset), source.line(offset))
         for source in (Source.read(root, path) for path in paths)
         for offset, value in source.integers() if abs(value) in ids]
for path, line_number, line in found:
    print(f"{path}:{line_number}: {line}", file=sys.stderr)
if found:
    print(f"check-attribute-ids: name these attribute identifiers by {IDS_HEADER}", file=sys.stderr)
    status = 1

# A catalogue row starts with its identifier; a number there is an identifier that no table names.
if os.path.isfile(os.path.join(root, CATALOGUE)):
    catalogue = Source.read(root, CATALOGUE)
    rows = [(catalogue.line_number(match.start()), catalogue.line(match.start()))
            for match in re.finditer(r"^\s*\{\s*[0-9]", catalogue.code, re.M)]
    for line_number, line in rows:
        print(f"{CATALOGUE}:{line_number}:{line}", file=sys.stderr)
    if rows:
        print("check-attribute-ids: give these catalogue rows a name in attributes/table/IviAttributeRows.cpp "
              f"or foundation/constants/CatalogueOnlyAttributeIds.txt, regenerate {IDS_HEADER} and use it",
              file=sys.stderr)
        status = 1

if status == 0:
    print(f"attribute identifier check: {len(paths)} files, no identifier written as a number")
sys.exit(status)
CHECK
