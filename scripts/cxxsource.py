"""What the checks of scripts/ read of C and C++ sources.

- source_files: the sources of a tree, by every suffix a C or C++ source or included file takes (tree_files:
  every file; top_level_folders: the folders at its root), hidden and build folders left out;
- Source: a file's code with comments blanked and the text of its literals blanked (quotes kept), so that
  every offset and line stays where it was; its string literals; its integer literals with their values
  (any base, case, suffix or digit separator); its #include lines; and the calls of a macro or function,
  split into arguments.
"""
import bisect
import os
import re
import subprocess

SOURCE_SUFFIXES = (".h", ".hh", ".hpp", ".hxx", ".inl", ".ipp", ".tpp", ".inc", ".def",
                   ".c", ".cc", ".cpp", ".cxx")

# Every lexeme that matters here starts with one of the characters of the first class; matching that
# character first keeps the scan quick. A number is what the compiler reads as one (a preprocessing
# number), suffixes and digit separators included; one that continues an identifier is not a number.
LEXEME = re.compile(
    r"""[/"'0-9]"""
    r"""(?:(?<=/)(?P<comment>/(?:[^\n\\]|\\.)*|\*.*?\*/)"""
    r"""|(?<=R")(?P<raw>(?P<delimiter>[^()\\\s]{0,16})\(.*?\)(?P=delimiter)")"""
    r"""|(?<=")(?P<string>(?:[^"\\\n]|\\.)*")"""
    r"""|(?<=')(?P<character>(?:[^'\\\n]|\\.)*')"""
    r"""|(?<=[0-9])(?P<number>(?:[eEpP][+-]|'(?=\w)|[\w.])*))""",
    re.S)
# An integer literal without its digit separators: its digits, then its suffix.
INTEGER = re.compile(r"(0[xX][0-9a-fA-F]+|0[bB][01]+|0[0-7]*|[1-9][0-9]*)"
                     r"(?:[uU]?(?:ll|LL|[lLzZ])?|(?:ll|LL|[lLzZ])[uU])")
OPENING, CLOSING = "([{", ")]}"
# An #include line in the code (comments blanked), up to the opening quote or angle bracket of its path.
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*[<"]', re.M)


def is_build_folder(path):
    return os.path.basename(path) == "build" or os.path.isfile(os.path.join(path, "CMakeCache.txt"))


def top_level_folders(root):
    """The folders at the root of the tree, hidden and build folders left out."""
    return sorted(name for name in os.listdir(root)
                  if os.path.isdir(os.path.join(root, name)) and not name.startswith(".")
                  and not is_build_folder(os.path.join(root, name)))


def tree_files(root, left_out=()):
    """The files under `root`, as paths relative to it: when `root` is the top of a git work tree, those it
    tracks or would (not ignored), else every one outside hidden and build folders; none under a prefix of
    `left_out`."""
    root = os.path.realpath(root)
    top = subprocess.run(["git", "-C", root, "rev-parse", "--show-toplevel"], capture_output=True, text=True)
    if top.returncode == 0 and os.path.realpath(top.stdout.strip()) == root:
        listing = ["git", "-C", root, "ls-files", "-z", "--cached", "--others", "--exclude-standard"]
        listed = subprocess.run(listing, capture_output=True, text=True, check=True).stdout.split("\0")
        listed = [path for path in listed if os.path.isfile(os.path.join(root, path))]
    else:
        listed = []
        for directory, folders, names in os.walk(root):
            folders[:] = sorted(f for f in folders if not f.startswith(".")
                                and not (directory == root and f == "build")
                                and not os.path.isfile(os.path.join(directory, f, "CMakeCache.txt")))
            relative = os.path.relpath(directory, root)
            listed += [os.path.normpath(os.path.join(relative, name)) for name in names]
    return sorted(path.replace(os.sep, "/") for path in listed if not path.startswith(tuple(left_out)))


def source_files(root, left_out=()):
    """The C and C++ sources among tree_files(root, left_out)."""
    return [path for path in tree_files(root, left_out) if path.endswith(SOURCE_SUFFIXES)]


def blank(text):
    """The text with every character but a line break made a blank."""
    return "\n".join(" " * len(line) for line in text.split("\n"))


def integer_value(number):
    """The value of an integer literal, or None for a floating or user-defined literal."""
    match = INTEGER.fullmatch(number.replace("'", ""))
    if not match:
        return None
    digits = match.group(1)
    if digits[:2] in ("0x", "0X"):
        return int(digits[2:], 16)
    if digits[:2] in ("0b", "0B"):
        return int(digits[2:], 2)
    return int(digits, 8) if digits.startswith("0") else int(digits)


class Source:
    """One source file: its text, and what the checks read of it."""

    def __init__(self, path, text):
        self.path = path
        self.text = text
        self.strings = []  # (offset, text between the quotes)
        self.numbers = []  # (offset, spelling)
        pieces, end = [], 0
        for lexeme in LEXEME.finditer(text):
            kind, spelling, start = lexeme.lastgroup, lexeme.group(0), lexeme.start()
            if kind == "number":
                if start == 0 or not (text[start - 1].isalnum() or text[start - 1] in "_."):
                    self.numbers.append((start, spelling))
                continue
            pieces.append(text[end:start])
            if kind == "comment":
                pieces.append(blank(spelling))
            else:
                inside = lexeme.span("delimiter")[1] + 1 if kind == "raw" else start + 1
                closing = lexeme.end() - (len(lexeme.group("delimiter")) + 2 if kind == "raw" else 1)
                if kind != "character":
                    self.strings.append((start, text[inside:closing]))
                pieces.append(text[start:inside] + blank(text[inside:closing]) + text[closing:lexeme.end()])
            end = lexeme.end()
        pieces.append(text[end:])
        # The text with comments and the inside of literals blanked.
        self.code = "".join(pieces).replace("\\\n", " \n")
        self._line_starts = None

    @classmethod
    def read(cls, root, path):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as file:
            return cls(path, file.read())

    def line_number(self, offset):
        if self._line_starts is None:
            self._line_starts = [0] + [match.end() for match in re.finditer("\n", self.text)]
        return bisect.bisect_right(self._line_starts, offset)

    def line(self, offset):
        """The original line that holds `offset`."""
        start = self._line_starts[self.line_number(offset) - 1]
        end = self.text.find("\n", start)
        return self.text[start:] if end < 0 else self.text[start:end]

    def includes(self):
        """(offset, included path) of each #include line outside comments."""
        for match in INCLUDE.finditer(self.code):
            closing = ">" if self.text[match.end() - 1] == "<" else '"'
            end = self.text.find(closing, match.end())
            if end > 0 and "\n" not in self.text[match.end():end]:
                yield match.start(), self.text[match.end():end]

    def integers(self):
        """(offset, value) of each integer literal; a literal after a minus sign counts as negative."""
        for offset, spelling in self.numbers:
            value = integer_value(spelling)
            if value is not None:
                yield offset, -value if self._after_minus(offset) else value

    def _after_minus(self, offset):
        while offset > 0 and self.code[offset - 1].isspace():
            offset -= 1
        return offset > 0 and self.code[offset - 1] == "-"

    def bracketed(self, opening):
        """(offset, arguments) for each match of the regular expression `opening` that does not continue a
        word: the comma-separated arguments from the bracket it ends with up to the one that closes it, each
        as (offset, its code, stripped). A pattern that starts with plain characters is found quickly."""
        for match in re.finditer(opening, self.code):
            if match.start() and (self.code[match.start() - 1].isalnum() or self.code[match.start() - 1] == "_"):
                continue  # the end of a longer name
            arguments, depth, start = [], 0, match.end()
            for position in range(match.end(), len(self.code)):
                character = self.code[position]
                if character in OPENING:
                    depth += 1
                elif character in CLOSING and depth:
                    depth -= 1
                elif (character == "," or character in CLOSING) and depth == 0:
                    argument = self.code[start:position]
                    arguments.append((start + len(argument) - len(argument.lstrip()), argument.strip()))
                    start = position + 1
                    if character != ",":
                        break
            yield match.start(), arguments

    def calls(self, *names):
        """(offset, arguments) of each call of a name that matches one of the regular expressions `names`."""
        for name in names:
            yield from self.bracketed(rf"{name}\s*\(")
