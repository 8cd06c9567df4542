#!/usr/bin/env bash
# Fails when product code writes an error code or its error-constant text anywhere but in the error
# catalogue (foundation/qxerr/ErrorCatalogue.def), which gives each code and each of its texts once:
#   - an error-constant expression, (-2147483647L-1) in code or in a literal, or a literal that holds a
#     status code as a number ("-1074118504", "0xBFFA4098");
#   - a literal that is the error-constant text of an X or T row of the catalogue ("errors::invalidSchema"),
#     whatever it is handed to;
#   - a status code as a number, in any base, case, sign or suffix and with or without digit separators
#     (0xBFFA0010, 0xbffa0010u, -1074135024, 0xBFFA'0010, -52'002), or an offset handed to qxerr::errorCode
#     or qxerr::warningCode as a number (errorCode(16), warningCode(0x9003)), in code or inside a text
#     ("code 0xBFFA0010"): a code of the driver, the IVI engine or VISA, or any code the catalogue lists
#     (the platform's -52xxx among them);
#   - a raise that passes a text beside its code: QXERR_THROW and QXERR_RAISE, and any QX..._THROW... or
#     QX..._RAISE... macro given a literal or a stringized (#name) text among its first three arguments
#     (QXWSC_THROW_AT(code, "text", line, column)), in place of QXERR_THROW_ENTRY / QXERR_RAISE_ENTRY and
#     the _FORWARDED forms;
#   - an error site that writes its text out: QXERR_SITE or QXERR_CONSTANT_SITE used at a site (only their
#     definitions and QXERR_ENTRY_SITE / QXERR_FORWARDED_SITE use them; the benchmarks may), or an ErrorSite
#     built by hand, in place or by a helper, whose text is neither nullptr nor the errorConstant member of
#     a catalogue entry or F row (a helper that takes the text itself lets its callers write it out).
# Comments are not code. Tests are exempt: they assert the texts byte for byte. So are the platform
# stand-ins, which include nothing of the product, and the catalogue itself; foundation/qxerr/ErrorCodes.h
# writes the bases of qxerr::errorCode and qxerr::warningCode.
#   check-error-constants.sh [tree]    (default: this repository)
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
root=$(cd "${1:-$scripts/..}" && pwd)
PYTHONPATH="$scripts" exec python3 - "$root" <<'CHECK'
import re
import sys

from cxxsource import Source, integer_value, source_files

root = sys.argv[1]
CATALOGUE = "foundation/qxerr/ErrorCatalogue.def"
# Files that define what the rules below refuse elsewhere.
DEFINES_SITES = ("foundation/qxerr/ErrorSite.h", "foundation/qxerr/ErrorCatalogue.h", "bench/")
DEFINES_CODES = ("foundation/qxerr/ErrorCodes.h",)
# What an error-constant expression starts with: the most negative 32-bit value, written out.
EXPRESSION = re.compile(r"2147483647[uUlL]*\s*-\s*1\b")
# A number inside a text, with its sign.
NUMBER = re.compile(r"(?<![\w.])-?\s*[0-9][\w']*")
# A literal text, or a text made of a macro parameter's spelling.
TEXT = re.compile(r'^(?:u8|[uUL])?R?"|^#\s*\w')
# A site's own text beside its file, line and component: nullptr or an entry's or F row's errorConstant.
ENTRY_TEXT = re.compile(r"^(?:nullptr|.*(?:\.|->)\s*errorConstant\)*)$", re.S)
# The code and error-constant text of an X row, the text of a T row.
X_ROW = re.compile(r'^X\(\s*\w+\s*,\s*([^,\s]+)\s*,\s*"((?:[^"\\]|\\.)*)"', re.M)
T_ROW = re.compile(r'^T\(\s*\w+\s*,\s*\w+\s*,\s*"((?:[^"\\]|\\.)*)"', re.M)


def read_catalogue():
    """The codes the catalogue lists, as signed 32-bit values, and the error-constant texts of its X and T
    rows (none when the tree has no catalogue)."""
    try:
        with open(f"{root}/{CATALOGUE}", encoding="utf-8") as file:
            text = file.read()
    except FileNotFoundError:
        return set(), set()
    codes = set()
    for value, _ in X_ROW.findall(text):
        number = integer_value(value.lstrip("-"))
        if number is not None:
            codes.add(signed(-number if value.startswith("-") else number))
    texts = {constant for _, constant in X_ROW.findall(text)} | set(T_ROW.findall(text))
    return codes, texts - {""}


def signed(value):
    """`value` read as a signed 32-bit number."""
    value &= 0xFFFFFFFF
    return value - (1 << 32) if value >> 31 else value


CATALOGUE_CODES, CATALOGUE_TEXTS = read_catalogue()


def in_code_families(value):
    """Whether `value`, read as 32 bits, is a status code of the driver (0xBFFA...., 0x3FFA....), of the
    IVI engine or of VISA (0xBFFC0..., 0xBFFF0..., 0x3FFC0..., 0x3FFF0...)."""
    if not -(1 << 31) <= value < (1 << 32):
        return False
    pattern = value & 0xFFFFFFFF
    family = pattern >> 16
    return family in (0xBFFA, 0x3FFA) or (family in (0xBFFC, 0xBFFF, 0x3FFC, 0x3FFF) and pattern & 0xF000 == 0)


def is_status_code(value):
    """Whether `value` is a status code of those families or, with its sign, a code the catalogue lists."""
    return in_code_families(value) or (-(1 << 31) <= value < (1 << 32) and signed(value) in CATALOGUE_CODES)


def names_a_status_code(text):
    number = re.fullmatch(r"\s*(-?)\s*([0-9][\w']*)\s*", text)
    value = integer_value(number.group(2)) if number else None
    return value is not None and is_status_code(-value if number.group(1) else value)


def expressions(source):
    yield from (match.start() for match in EXPRESSION.finditer(source.code))
    yield from (offset for offset, text in source.strings if "2147483647" in text or names_a_status_code(text))


def written_texts(source):
    for offset, text in source.strings:
        if text in CATALOGUE_TEXTS and "2147483647" not in text and not names_a_status_code(text):
            yield offset


def numbers(source):
    if source.path.startswith(DEFINES_CODES):
        return
    yield from (offset for offset, value in source.integers() if is_status_code(value) or in_code_families(-value))
    for offset, text in source.strings:
        if not names_a_status_code(text) and any(names_a_status_code(number) for number in NUMBER.findall(text)):
            yield offset
    for offset, arguments in source.calls("errorCode", "warningCode"):
        if arguments and re.match(r"[-+(\s]*[0-9]", arguments[0][1]):
            yield offset


def raises(source):
    yield from (offset for offset, _ in source.calls("QXERR_THROW", "QXERR_RAISE"))
    for offset, arguments in source.calls(r"QX\w*?_(?:THROW|RAISE)\w*"):
        if any(TEXT.match(argument) for _, argument in arguments[:3]):
            yield offset


def sites(source):
    if source.path.startswith(DEFINES_SITES):
        return
    yield from (offset for offset, _ in source.calls("QXERR_SITE", "QXERR_CONSTANT_SITE"))
    built = (r"ErrorSite\s*(?:\w+\s*=?\s*)?\{",
             r"ErrorSite\s*&?\s*\w+\s*\([^()]*\)\s*(?:const\s*)?\{\s*return\s*\{",
             r"->\s*(?:const\s*)?(?:::)?(?:qxerr::)?ErrorSite\s*&?\s*\{\s*return\s*\{")
    for opening in built:
        for offset, fields in source.bracketed(opening):
            if len(fields) == 4 and not ENTRY_TEXT.match(fields[3][1]):
                yield offset
    # In parentheses the same spelling also declares a function: only a literal text tells a site.
    for offset, fields in source.bracketed(r"ErrorSite\s*(?:\w+\s*)?\("):
        if len(fields) == 4 and TEXT.match(fields[3][1]):
            yield offset
    for match in re.finditer(r"\.\s*errorConstant\s*=\s*([^,;}]*)", source.code):
        if not ENTRY_TEXT.match(match.group(1).strip()):
            yield match.start()


RULES = [
    (expressions, "error-constant expressions written outside the error catalogue (raise them through its "
                  "entries)"),
    (written_texts, "error-constant texts of the catalogue written out (name them through its entries)"),
    (numbers, "status codes written as numbers (name them through their catalogue entries)"),
    (raises, "raises that pass a text beside their code (raise through the catalogue entry of the pair)"),
    (sites, "error sites that write their text out (name it through a catalogue entry or an F row)"),
]

sources = [Source.read(root, path) for path in source_files(root, ("tests/", "platform/", CATALOGUE))]
failed = False
for rule, message in RULES:
    found = sorted({(source.path, source.line_number(offset), source.line(offset))
                    for source in sources for offset in rule(source)})
    for path, line_number, line in found:
        print(f"{path}:{line_number}:{line}", file=sys.stderr)
    if found:
        print(message, file=sys.stderr)
        failed = True
sys.exit(1 if failed else 0)
CHECK
