/*
 * Gives the refusal codes as 32-bit constants for the throwError calls of the header and member
 * checks. Each is taken from its catalogue entry at compile time, so the number has one source and
 * cannot drift from the entry that an error site names.
 */
#pragma once

#include <cstdint>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"

// The codes with which an attribute-configuration document is refused.
namespace impexp::detail {

inline constexpr std::int32_t kErrorIncompatibleSessionChannels =
    qxerr::catalogue::kErrorIncompatibleSessionChannels.code;
inline constexpr std::int32_t kErrorInvalidVersionFormat = qxerr::catalogue::kErrorInvalidVersionFormat.code;
inline constexpr std::int32_t kErrorLibraryOutOfDate = qxerr::catalogue::kErrorLibraryOutOfDate.code;
inline constexpr std::int32_t kErrorIncompatibleModelNumber =
    qxerr::catalogue::kErrorIncompatibleModelNumber.code;
inline constexpr std::int32_t kErrorCorruptedFormat = qxerr::catalogue::kErrorCorruptedFormat.code;
inline constexpr std::int32_t kErrorInvalidSchema = qxerr::catalogue::kErrorInvalidSchema.code;
inline constexpr std::int32_t kErrorInvalidValue = qxerr::catalogue::ERR_INVALID_VALUE.code;

}  // namespace impexp::detail
