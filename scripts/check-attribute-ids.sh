#!/usr/bin/env bash
# Fails when an attribute identifier of the driver's attribute table is written as a number in code: code
# names it by foundation/constants/AttributeIds.h (or, through the public API, by qxFgenVelmarAttributes.h).
# Comments and the text of string literals are not code. Files where the number is the point:
#   - the two generated headers and attributes/table/IviAttributeRows.cpp, the table they are written from;
#   - platform/ and tests/platform/: the stand-ins include nothing of the product;
#   - tests/foundation/, tests/frameworks/: the generic layers store an identifier as a plain number;
#   - tests/impexp/: the import/export documents carry identifiers as numbers, checked independently.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

ids=$(sed -n -E 's/^inline constexpr std::uint32_t k[A-Za-z0-9]+ = ([0-9]+);.*/\1/p' foundation/constants/AttributeIds.h |
  paste -sd '|')
[[ -n "$ids" ]] || { echo "check-attribute-ids: no identifiers in foundation/constants/AttributeIds.h" >&2; exit 1; }

mapfile -t files < <(git ls-files -- '*.h' '*.hpp' '*.c' '*.cc' '*.cpp' |
  grep -v -E '^(foundation/constants/AttributeIds\.h|api/include/qxFgenVelmarAttributes\.h|attributes/table/IviAttributeRows\.cpp|platform/|tests/(platform|foundation|frameworks|impexp)/)')

printf '%s\0' "${files[@]}" | xargs -0 awk -v ids="$ids" '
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
' >&2 || {
  echo "check-attribute-ids: name these attribute identifiers by foundation/constants/AttributeIds.h" >&2
  exit 1
}
echo "attribute identifier check: ${#files[@]} files, no identifier written as a number"
