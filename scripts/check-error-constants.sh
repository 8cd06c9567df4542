#!/usr/bin/env bash
# Fails when product code writes an error-constant expression as a literal ("(((-2147483647L-1) +
# 0x3FFA0000L) + 0x10)", a code as a quoted decimal "-1074118504", ...) instead of taking it from the error
# catalogue (foundation/qxerr/ErrorCatalogue.def). Tests are exempt: they assert the texts byte for byte.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

pattern='2147483647L-1|"-107[0-9]{7}"'
found=$(git ls-files -- '*.h' '*.hpp' '*.c' '*.cc' '*.cpp' ':!:tests/' | xargs grep -nE "$pattern" || true)
if [[ -n "$found" ]]; then
  echo "$found" >&2
  echo "error-constant expressions written outside the error catalogue (raise them through its entries)" >&2
  exit 1
fi
