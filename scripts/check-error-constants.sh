#!/usr/bin/env bash
# Fails when product code writes an error code or its error-constant text anywhere but in the error
# catalogue (foundation/qxerr/ErrorCatalogue.def), which gives each code and each of its texts once:
#   - an error-constant expression as a literal ("(((-2147483647L-1) + 0x3FFA0000L) + 0x10)") or a code as
#     a quoted decimal ("-1074118504");
#   - a status code as a number: qxerr::errorCode(0x0010), qxerr::warningCode(0x9003), 0xBFFA0010 outside
#     a comment;
#   - a raise that passes a text beside its code, QXERR_THROW(code, "text") or QXERR_RAISE(status, code,
#     "text"), in place of QXERR_THROW_ENTRY / QXERR_RAISE_ENTRY and the _FORWARDED forms;
#   - an error site that writes its text out, QXERR_SITE("text"), in place of QXERR_ENTRY_SITE or
#     QXERR_FORWARDED_SITE (the benchmarks may, as may the macro's own definition).
# Tests are exempt: they assert the texts byte for byte. So are the platform stand-ins, which include
# nothing of the product.
#   check-error-constants.sh [tree]    (default: this repository)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z -- '*.h' '*.hpp' '*.c' '*.cc' '*.cpp' ':!:tests/' ':!:platform/'
  else
    find . \( -path ./tests -o -path ./platform -o -path ./build -o -name '.*' ! -name . \) -prune -o \
      -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cc' -o -name '*.cpp' \) \
      -printf '%P\0'
  fi
}

status=0
# report <grep syntax> <pattern> <message> [paths left alone, an extended regular expression]
report() {
  local syntax=$1 pattern=$2 message=$3 exempt=${4:-} found
  found=$(sources | xargs -0 -r grep -Hn "$syntax" -- "$pattern" || true)
  if [[ -n "$exempt" ]]; then
    found=$(grep -Ev "^($exempt):" <<<"$found" || true)
  fi
  if [[ -n "$found" ]]; then
    echo "$found" >&2
    echo "$message" >&2
    status=1
  fi
}

report -E '2147483647L-1|"-107[0-9]{7}"' \
  "error-constant expressions written outside the error catalogue (raise them through its entries)"
report -P '\b(errorCode|warningCode)\(\s*0x|^(?!\s*\*)[^/]*\b0x[3B]FF(A[0-9A-Fa-f]{4}|[CF]0[0-9A-Fa-f]{3})\b' \
  "status codes written as numbers (name them through their catalogue entries)"
report -E '\bQXERR_(THROW|RAISE)\(' \
  "raises that pass a text beside their code (raise through the catalogue entry of the pair)"
report -F 'QXERR_SITE("' \
  "error sites that write their text out (name it through a catalogue entry or an F row)" \
  'bench/.*|foundation/qxerr/ErrorSite\.h'
exit $status
