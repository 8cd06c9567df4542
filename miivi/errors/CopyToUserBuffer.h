#pragma once

#include <cstdint>
#include <string_view>

namespace miivi {

// The IVI buffer convention for a text result. With required = text length + 1: size 0 writes nothing
// and answers required; otherwise the text is copied, cut to the buffer and terminated, and the answer is
// required when it was cut, else 0. A null buffer with a nonzero size throws 0xBFFA9053.
std::uint64_t copyToUserBuffer(std::string_view text, std::uint64_t bufferSize, char* buffer);

}  // namespace miivi
