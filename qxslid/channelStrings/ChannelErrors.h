#pragma once

#include <cstdint>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"

// The codes of channel strings and repeated-capability tables.
namespace ivierrors {
inline constexpr std::int32_t ERR_UNKNOWN_CHANNEL_NAME = qxerr::catalogue::ERR_UNKNOWN_CHANNEL_NAME.code;
inline constexpr std::int32_t ERR_DUPLICATE_CHANNEL_STRING =
    qxerr::catalogue::ERR_DUPLICATE_CHANNEL_STRING.code;
inline constexpr std::int32_t ERR_BAD_CHANNEL_NAME = qxerr::catalogue::ERR_BAD_CHANNEL_NAME.code;
}  // namespace ivierrors
