/*
 * Compares, trims and splits text and copies it out to C buffers. Splitting relies on trimming,
 * and the sized copy first runs the buffer check, then leaves the cut and the terminator to the
 * fixed-capacity copy. Nothing here keeps state, and a trimmed view still points into the caller's
 * text.
 */
#include "platform/ivi/detail/Text.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace iviengine {

// Sizes are compared first because std::equal reads as many characters of b as a has.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // Names mostly arrive spelled as stored, so equal bytes are settled before any case folding.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative char values, hence the casts.
               return x == y || std::tolower(static_cast<unsigned char>(x)) ==
                                    std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trim(std::string_view text) {
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string> splitList(std::string_view list) {
    std::vector<std::string> items;
    if (trim(list).empty())
        return items;
    // Empty items are kept: "a, b,," gives "a", "b", "" and "".
    for (std::size_t start = 0;;) {
        std::size_t comma = list.find(',', start);
        items.emplace_back(trim(list.substr(start, comma - start)));
        if (comma == std::string_view::npos)
            return items;
        start = comma + 1;
    }
}

ViStatus checkBuffer(ViInt32 bufferSize, const ViChar* buffer) {
    if (bufferSize < 0)
        return IVI_ERROR_INVALID_PARAMETER;
    if (bufferSize > 0 && buffer == nullptr)
        return IVI_ERROR_NULL_POINTER;
    return VI_SUCCESS;
}

ViStatus copyToBuffer(std::string_view text, ViInt32 bufferSize, ViChar* buffer) {
    const auto needed = static_cast<ViStatus>(text.size() + 1);
    if (ViStatus status = checkBuffer(bufferSize, buffer); status < 0)
        return status;
    if (bufferSize == 0)
        return needed;
    copyToFixedBuffer(text, buffer, static_cast<std::size_t>(bufferSize));
    return bufferSize < needed ? needed : VI_SUCCESS;
}

// capacity must be at least 1, since one place is reserved for the terminator; with 3, "abc"
// becomes "ab".
void copyToFixedBuffer(std::string_view text, ViChar* buffer, std::size_t capacity) {
    const std::size_t n = std::min(text.size(), capacity - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

}  // namespace iviengine
