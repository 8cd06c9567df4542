#pragma once

#include <cstddef>

namespace qx::dsc::osdep {

// Converts the bytes [begin, end) from `encoding` ("" is the current locale's character set) into
// `out`, which has room for one wide character per byte. A byte that cannot be decoded becomes one "?".
// Answers the number of wide characters written (no terminator). Throws exception::InvalidLocale when
// iconv cannot convert from the encoding.
std::size_t toWide(const char* begin, const char* end, const char* encoding, wchar_t* out);

}  // namespace qx::dsc::osdep
