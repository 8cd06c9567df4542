#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxhtl/MultibyteToUtf8.h"
#include "foundation/qxhtl/Utf8Truncation.h"
#include "platform/ivi/IviTypes.h"

// The short user-defined text that a board keeps in its user-data area: UTF-8 bytes without terminator,
// exchanged with callers in the locale's multibyte encoding.
//
// Board: writeUserData(bytes, count), getUserDataSize(), readUserData(buffer, size).
namespace qxVelmarQXFgenPlugin::calibrationUserInfo {

inline constexpr ViInt32 kMaxCodePoints = 4;
inline constexpr ViStatus kTruncated = qxerr::catalogue::kWarningTruncated.code;

inline void throwIfConversionFailed(std::int32_t result) {
    if (result < 0)
        QXERR_THROW_FORWARDED(result, qxerr::forwarded::qxsstutf8Conversion);
}

// Stores the first kMaxCodePoints code points of info; answers kTruncated when it had to cut, else 0.
template <class Board>
ViStatus store(Board& board, const char* info) {
    std::string text;
    throwIfConversionFailed(qxsstutf8::mbsToUtf8(info, false, text));
    const bool cut = truncateToCodePoints(text, kMaxCodePoints);
    board.writeUserData(text.empty() ? nullptr : text.data(), static_cast<std::uint32_t>(text.size()));
    return cut ? kTruncated : VI_SUCCESS;
}

// Copies the stored text and a terminator into info, which must hold kMaxCodePoints characters of the
// locale's encoding and the terminator.
template <class Board>
void load(Board& board, char* info) {
    std::string text(board.getUserDataSize(), '\0');
    if (!text.empty())
        board.readUserData(text.data(), static_cast<std::uint32_t>(text.size()));
    truncateToCodePoints(text, kMaxCodePoints);
    std::string converted;
    throwIfConversionFailed(qxsstutf8::utf8ToMbs(text.c_str(), false, converted));
    std::memcpy(info, converted.c_str(), converted.size() + 1);
}

}  // namespace qxVelmarQXFgenPlugin::calibrationUserInfo
