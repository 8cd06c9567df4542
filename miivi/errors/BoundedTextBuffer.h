#pragma once

#include <cstdint>
#include <string_view>

namespace miivi {

// A view on a caller's character array while a description is composed; it never owns the array.
// Appends are cut silently at capacity - 1 characters and the text stays terminated.
struct BoundedTextBuffer {
    char* data;
    std::uint64_t capacity;  // bytes, terminator included
    std::uint64_t length = 0;

    // Answers whether the whole text fitted (an empty text always does).
    bool append(std::string_view text);
};

}  // namespace miivi
