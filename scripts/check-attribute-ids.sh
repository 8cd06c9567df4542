#!/usr/bin/env bash
# check-attribute-ids.sh [<root>]: fails when an identifier of the driver's attribute catalogue is written
# as a number in code, or a row of the catalogue does not name its identifier. Code names every identifier
# by foundation/constants/AttributeIds.h (or, through the public API, by qxFgenVelmarAttributes.h); that
# header holds every identifier of the catalogue, public and internal, and the check reads it from there.
# Comments and the text of string literals are not code. Files where the number is the point:
#   - the two generated headers and attributes/table/IviAttributeRows.cpp, the table they are written from
#     (with foundation/constants/CatalogueOnlyAttributeIds.txt, no code);
#   - platform/ and tests/platform/: the stand-ins include nothing of the product;
#   - tests/foundation/, tests/frameworks/: the generic layers store an identifier as a plain number;
#   - tests/impexp/: the import/export documents carry identifiers as numbers, checked independently.
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root"
idsHeader=foundation/constants/AttributeIds.h
catalogue=experts/attributes/AttributeCatalogue.cpp

ids=$(sed -n -E 's/^inline constexpr std::uint32_t k[A-Za-z0-9]+ = ([0-9]+);.*/\1/p' "$idsHeader" | paste -sd '|')
[[ -n "$ids" ]] || { echo "check-attribute-ids: no identifiers in $idsHeader" >&2; exit 1; }

# sources: the C and C++ sources of the tree, tracked ones where the root is a work tree of its own.
sources() {
  if [[ "$(git rev-parse --show-toplevel 2>/dev/null)" == "$root" ]]; then
    git ls-files -- '*.h' '*.hpp' '*.c' '*.cc' '*.cpp'
  else
    find . -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cc' -o -name '*.cpp' \) |
      sed 's|^\./||' | sort
  fi
}
mapfile -t files < <(sources |
  grep -v -E '^(foundation/constants/AttributeIds\.h|api/include/qxFgenVelmarAttributes\.h|attributes/table/IviAttributeRows\.cpp|platform/|tests/(platform|foundation|frameworks|impexp)/)')

status=0
if ((${#files[@]})) && ! printf '%s\0' "${files[@]}" | xargs -0 awk -v ids="$ids" '
  FNR == 1 { inBlock = 0 }
  {
    line = $0
    if (inBlock) {
      if (sub(/^.*\*\//, "", line)) inBlock = 0; else next
    }
    gsub(/R"\(.*\)"/, "\"\"", line)
    gsub(/"([^"\\]|\\.)*"/, "\"\"", line)
    gsub(/\047([^\047\\]|\\.)*\047/, "\047\047", line)
    sub(/\/\/.*$/, "", line)
    gsub(/\/\*([^*]|\*+[^*\/])*\*+\//, "", line)
    if (sub(/\/\*.*$/, "", line)) inBlock = 1
    if (line ~ ("(^|[^0-9A-Za-z_.])(" ids ")u?([^0-9A-Za-z_.]|$)")) {
      print FILENAME ":" FNR ": " $0
      found = 1
    }
  }
  END { exit found }
' >&2; then
  echo "check-attribute-ids: name these attribute identifiers by $idsHeader" >&2
  status=1
fi

# A catalogue row starts with its identifier; a number there is an identifier that no table names.
if [[ -f "$catalogue" ]] && grep -n -E '^\s*\{\s*[0-9]' "$catalogue" | sed "s|^|$catalogue:|" >&2; then
  echo "check-attribute-ids: give these catalogue rows a name in attributes/table/IviAttributeRows.cpp or" \
    "foundation/constants/CatalogueOnlyAttributeIds.txt, regenerate $idsHeader and use it" >&2
  status=1
fi

((status == 0)) && echo "attribute identifier check: ${#files[@]} files, no identifier written as a number"
exit $status
