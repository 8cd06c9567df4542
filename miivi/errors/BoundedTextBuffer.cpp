/*
 * Appends text to a caller's array, cutting what does not fit.
 */
#include "miivi/errors/BoundedTextBuffer.h"

#include <algorithm>
#include <cstring>

namespace miivi {

bool BoundedTextBuffer::append(std::string_view text) {
    if (text.empty())
        return true;
    if (capacity == 0 || length >= capacity - 1)
        return false;
    // With capacity 8 and length 5, room is 2: "abc" adds "ab" and answers false.
    const std::uint64_t room = capacity - length - 1;
    const std::uint64_t count = std::min<std::uint64_t>(room, text.size());
    std::memcpy(data + length, text.data(), count);
    length += count;
    data[length] = '\0';
    return count == text.size();
}

}  // namespace miivi
