#pragma once

#include <string>
#include <string_view>

// Terminal names as the owner of a route setting gives them, made ready for the routing library.
namespace rocout {

// Without leading or trailing space, tab, line feed, vertical tab, form feed and carriage return.
std::string_view trimRight(std::string_view text);
std::string_view trimLeft(std::string_view text);

// A name of more than 3 characters that begins with "/" and holds a second "/" after the first character
// is kept; any other becomes "/<device>/<name>".
std::string qualifyTerminalName(std::string_view name, std::string_view device);

// The name with every code point case-folded, as UTF-8; names that differ only in case have the same
// key. Malformed UTF-8 is folded byte by byte and never read past its end.
std::string foldedKey(std::string_view name);

}  // namespace rocout
