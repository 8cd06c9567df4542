#pragma once

#include <cstddef>
#include <string_view>

// Well-formed UTF-8 as RFC 3629 defines it: no overlong forms, no encoded surrogates, nothing above
// U+10FFFF, no sequence cut short. Nothing here allocates or fails; any thread may call it.
namespace qxsstutf8 {

// The byte length (1 to 4) of the well-formed sequence that starts text, or 0 when text is empty or
// starts with a malformed or cut-short sequence.
std::size_t wellFormedSequenceLength(std::string_view text) noexcept;

bool isWellFormedUtf8(std::string_view text) noexcept;

// The length of the longest start of text, at most `limit` bytes, that does not end inside a sequence.
std::size_t prefixLengthAtSequenceStart(std::string_view text, std::size_t limit) noexcept;

}  // namespace qxsstutf8
