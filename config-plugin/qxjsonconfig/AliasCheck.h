#pragma once

#include <string>

namespace qxjsonconfig {

// Raises the first rule a new alias breaks: the name check (no spaces, at most 254 bytes), then
// well-formed UTF-8, which every reader of the store's JSON requires (no encoded surrogate, nothing
// above U+10FFFF); such an alias is refused as one holding a character that is not allowed, naming it
// and the byte where the text stops being UTF-8. Any thread may call it.
void requireValidAlias(const std::string& alias);

}  // namespace qxjsonconfig
