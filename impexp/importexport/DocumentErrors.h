#pragma once

#include <cstdint>

#include "foundation/qxerr/ErrorCodes.h"

// The codes with which an attribute-configuration document is refused.
namespace impexp::detail {

inline constexpr std::int32_t kErrorIncompatibleSessionChannels = qxerr::errorCode(0x87B0);
inline constexpr std::int32_t kErrorInvalidVersionFormat = qxerr::errorCode(0x87B2);
inline constexpr std::int32_t kErrorLibraryOutOfDate = qxerr::errorCode(0x87B3);
inline constexpr std::int32_t kErrorIncompatibleModelNumber = qxerr::errorCode(0x87B4);
inline constexpr std::int32_t kErrorCorruptedFormat = qxerr::errorCode(0x87B6);
inline constexpr std::int32_t kErrorInvalidSchema = qxerr::errorCode(0x87B7);
inline constexpr std::int32_t kErrorInvalidValue = qxerr::errorCode(0x0010);

inline constexpr char kCorruptedFormatConstant[] = "errors::corruptedFormat";
inline constexpr char kIncompatibleModelNumberConstant[] = "errors::incompatibleModelNumber";
inline constexpr char kInvalidValueConstant[] = "ivierrors::ERR_INVALID_VALUE";

}  // namespace impexp::detail
