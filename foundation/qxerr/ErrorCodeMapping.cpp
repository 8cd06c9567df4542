/*
 * Translates codes between two internal ranges and their public counterparts by table lookup,
 * keeping each code's distance from the start of its range.
 */
#include "foundation/qxerr/ErrorCodeMapping.h"

#include "foundation/qxerr/ErrorCodes.h"

namespace qxzyl {
namespace {

// Both bounds are inclusive and hold magnitudes; the sign of a code selects error or warning.
struct CodeRange {
    std::int64_t lowest;
    std::int64_t highest;
    std::uint32_t publicOffset;
};

// The public offsets span 0x9400 to 0x9500 and 0x6B50 to 0x6BB3. They must not overlap, or
// unmapping would become ambiguous.
constexpr CodeRange kCodeRanges[] = {
    {52000, 52256, 0x9400},
    {89100, 89199, 0x6B50},
};

bool inPublicRange(std::int32_t code, std::int32_t first, const CodeRange& range) {
    return code >= first && code <= first + (range.highest - range.lowest);
}

}  // namespace

std::int32_t mapErrorCode(std::int32_t code) {
    // Widened before negation, because the lowest int32 has no positive int32 counterpart.
    const std::int64_t magnitude = code < 0 ? -static_cast<std::int64_t>(code) : code;
    for (const CodeRange& range : kCodeRanges) {
        if (magnitude < range.lowest || magnitude > range.highest)
            continue;
        // For -52003 the offset is 0x9403, giving 0xBFFA9403.
        const auto offset = static_cast<std::uint32_t>(range.publicOffset + (magnitude - range.lowest));
        return code >= 0 ? qxerr::warningCode(offset) : qxerr::errorCode(offset);
    }
    return code;
}

std::int32_t mapErrorCodeInPlace(std::int32_t& code) {
    code = mapErrorCode(code);
    return code;
}

std::int32_t unmapErrorCode(std::int32_t publicCode) {
    for (const CodeRange& range : kCodeRanges) {
        const std::int32_t firstError = qxerr::errorCode(range.publicOffset);
        const std::int32_t firstWarning = qxerr::warningCode(range.publicOffset);
        if (inPublicRange(publicCode, firstError, range))
            return static_cast<std::int32_t>(-(range.lowest + (publicCode - firstError)));
        if (inPublicRange(publicCode, firstWarning, range))
            return static_cast<std::int32_t>(range.lowest + (publicCode - firstWarning));
    }
    return publicCode;
}

}  // namespace qxzyl
