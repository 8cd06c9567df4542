/*
 * Copies a text into a caller's array and answers whether, and how much, more room was needed.
 */
#include "miivi/errors/CopyToUserBuffer.h"

#include <algorithm>
#include <cstring>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace miivi {

std::uint64_t copyToUserBuffer(std::string_view text, std::uint64_t bufferSize, char* buffer) {
    const std::uint64_t required = text.size() + 1;
    if (bufferSize == 0)
        return required;
    if (buffer == nullptr)
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorNULLPtr,
                          [](qxerr::ElaborationBuilder& builder) { builder.addComment("Buffer is null"); });
    // Counts the terminator: "abcd" requires 5, so a buffer of 3 ends as "ab" with answer 5, and
    // one of 10 holds everything with answer 0.
    const std::uint64_t written = std::min(bufferSize, required);
    std::memcpy(buffer, text.data(), std::min<std::uint64_t>(written, text.size()));
    buffer[written - 1] = '\0';
    return bufferSize < required ? required : 0;
}

}  // namespace miivi
