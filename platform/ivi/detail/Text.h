#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ivi/IviTypes.h"

namespace iviengine {

bool equalsIgnoringCase(std::string_view a, std::string_view b);
std::string_view trim(std::string_view text);
// The trimmed items of a comma-separated list; an empty text gives none.
std::vector<std::string> splitList(std::string_view list);
// The IVI buffer convention: size 0 answers the size needed, a short buffer gets the text cut and
// terminated and answers the size needed, a fitting text answers 0; null with a size or a negative size
// is an error.
ViStatus copyToBuffer(std::string_view text, ViInt32 bufferSize, ViChar* buffer);
// The checks of the buffer convention that come before any work: a negative size, a null buffer with a size.
ViStatus checkBuffer(ViInt32 bufferSize, const ViChar* buffer);
// Copies text into a buffer of a fixed capacity the caller promises, cut and terminated.
void copyToFixedBuffer(std::string_view text, ViChar* buffer, std::size_t capacity);

}  // namespace iviengine
