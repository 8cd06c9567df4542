#pragma once

#include <cstdint>

#include "foundation/qxerr/ErrorCodes.h"

// The codes of channel strings and repeated-capability tables.
namespace ivierrors {
inline constexpr std::int32_t ERR_UNKNOWN_CHANNEL_NAME = qxerr::errorCode(0x0020);
inline constexpr std::int32_t ERR_DUPLICATE_CHANNEL_STRING = qxerr::errorCode(0x003E);
inline constexpr std::int32_t ERR_BAD_CHANNEL_NAME = qxerr::errorCode(0x0054);
}  // namespace ivierrors
