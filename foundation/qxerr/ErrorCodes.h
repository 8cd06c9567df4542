/*
 * Builds public status codes from offsets and gives plain integer names to selected catalogue
 * entries. The two functions serve codes computed by rule, while the constants copy the code field
 * of their entry at compile time, so the catalogue stays the one place where those values are set.
 */
#pragma once

#include <cstdint>

#include "foundation/qxerr/ErrorCatalogue.h"

// Public status codes: errors are 0xBFFA0000 plus an offset, warnings 0x3FFA0000 plus an offset, for codes
// mapped by rule; a code of its own is named through its catalogue entry.
namespace qxerr {
// The top bit of the base is set, so the result is a negative int32. The sum is formed in unsigned
// arithmetic, and an offset must stay below 0x10000 or it would carry into the upper half.
constexpr std::int32_t errorCode(std::uint32_t offset) {
    return static_cast<std::int32_t>(0xBFFA0000u + offset);
}
// The same offset gives a positive value here, so an error and its warning differ only in the top
// bits.
constexpr std::int32_t warningCode(std::uint32_t offset) {
    return static_cast<std::int32_t>(0x3FFA0000u + offset);
}
}  // namespace qxerr

namespace ivierrors {
// These are integers, while the catalogue names they repeat are whole CatalogueEntry objects.
inline constexpr std::int32_t ERR_GENERIC = qxerr::catalogue::ERR_GENERIC.code;
inline constexpr std::int32_t ERR_OUT_OF_MEMORY = qxerr::catalogue::ERR_OUT_OF_MEMORY.code;
inline constexpr std::int32_t ERR_NULL_POINTER = qxerr::catalogue::ERR_NULL_POINTER.code;
inline constexpr std::int32_t ERR_INVALID_SESSION_HANDLE = qxerr::catalogue::ERR_INVALID_SESSION_HANDLE.code;
}  // namespace ivierrors

namespace qxzyl {
// Removing or renaming a catalogue row used here stops the build at its constant.
inline constexpr std::int32_t kErrorSoftwareFault = qxerr::catalogue::kErrorSoftwareFault.code;
inline constexpr std::int32_t kErrorNULLPtr = qxerr::catalogue::kErrorNULLPtr.code;
inline constexpr std::int32_t kErrorLeadingUnderscoreInString =
    qxerr::catalogue::kErrorLeadingUnderscoreInString.code;
inline constexpr std::int32_t kErrorTrailingSpaceInString =
    qxerr::catalogue::kErrorTrailingSpaceInString.code;
inline constexpr std::int32_t kErrorLeadingSpaceInString = qxerr::catalogue::kErrorLeadingSpaceInString.code;
inline constexpr std::int32_t kErrorInvalidCharInString = qxerr::catalogue::kErrorInvalidCharInString.code;
inline constexpr std::int32_t kErrorOperationTimedOut = qxerr::catalogue::kErrorOperationTimedOut.code;
inline constexpr std::int32_t kErrorEmptyString = qxerr::catalogue::kErrorEmptyString.code;
inline constexpr std::int32_t kErrorSelfCalConstsInvalid = qxerr::catalogue::kErrorSelfCalConstsInvalid.code;
inline constexpr std::int32_t kErrorExtCalConstsInvalid = qxerr::catalogue::kErrorExtCalConstsInvalid.code;
inline constexpr std::int32_t kErrorScriptNotInMem = qxerr::catalogue::kErrorScriptNotInMem.code;
inline constexpr std::int32_t kErrorWaveformPreviouslyAllocated =
    qxerr::catalogue::kErrorWaveformPreviouslyAllocated.code;
inline constexpr std::int32_t kErrorMarkerOutsideWaveformInScript =
    qxerr::catalogue::kErrorMarkerOutsideWaveformInScript.code;
inline constexpr std::int32_t kErrorWaveformInScriptNotInMem =
    qxerr::catalogue::kErrorWaveformInScriptNotInMem.code;
inline constexpr std::int32_t kErrorNameTooLong = qxerr::catalogue::kErrorNameTooLong.code;
inline constexpr std::int32_t kErrorOutOfRange = qxerr::catalogue::kErrorOutOfRange.code;
inline constexpr std::int32_t kErrorInvalidAttributeValue =
    qxerr::catalogue::kErrorInvalidAttributeValue.code;
}  // namespace qxzyl
