/*
 * Hands a text out through a caller's buffer in the usual two calls: one with size 0 to learn the
 * size needed, then one with a buffer of at least that size. Each check comes before the copy, so
 * a refused call leaves the buffer untouched.
 */
#include "impexp/importexport/StringUtility.h"

#include <cstring>
#include <limits>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace impexp {
namespace stringUtility {

constexpr std::int32_t kErrorBufferTooSmall = qxerr::catalogue::kErrorBufferTooSmall.code;

[[noreturn]] void throwInvalidParameter(const char* name) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_ivierrors, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageString("kUsageTypeParameterName", name);
    });
}

}  // namespace stringUtility

void refuseNegativeSize(std::int32_t sizeInBytes) {
    if (sizeInBytes >= 0)
        return;
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_ivierrors, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageString("kUsageTypeParameterName", "sizeInBytes")
            .addUsageInt32("kUsageTypeInvalidValue", sizeInBytes);
    });
}

std::int32_t copyToBuffer(const std::string& text, std::int32_t size, char* buffer) {
    refuseNegativeSize(size);
    // "abc" needs 4 bytes: size 0 answers 4, size 3 raises, and size 4 copies the text with its
    // NUL and answers 0.
    const std::uint64_t needed = text.size() + 1;
    // A document whose size a ViInt32 cannot carry could not be handed out in any buffer.
    if (needed > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorOutOfRange, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageUInt64("kUsageTypeRequestedValue", needed);
        });
    }
    // The size query is answered before the null check, so a caller may pass a null buffer with
    // size 0.
    if (size == 0)
        return static_cast<std::int32_t>(needed);
    if (buffer == nullptr)
        stringUtility::throwInvalidParameter("configuration");
    // The cast cannot turn a negative size into a huge one, because refuseNegativeSize has already
    // run.
    if (static_cast<std::uint64_t>(size) < needed) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorBufferTooSmall, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageInt32("kUsageTypeInvalidValue", size);
            b.addUsageUInt64("kUsageTypeMinValue", needed);
        });
    }
    std::memcpy(buffer, text.c_str(), needed);
    return 0;
}

}  // namespace impexp
