#pragma once

#include <cstdint>

#include "foundation/qxerr/ErrorCodes.h"

// Codes the driver session raises besides the shared ones. Raise them by these names: the name as written
// becomes the status's "error_constant".
namespace qxVelmarQXFgenPlugin::sessionErrors {

inline constexpr std::int32_t IVI_ERROR_INVALID_VALUE = qxerr::errorCode(0x0010);
inline constexpr std::int32_t IVI_ERROR_FUNCTION_NOT_SUPPORTED = qxerr::errorCode(0x0011);
inline constexpr std::int32_t IVI_ERROR_ATTRIBUTE_NOT_SUPPORTED = qxerr::errorCode(0x0012);
inline constexpr std::int32_t IVI_ERROR_INVALID_ATTRIBUTE_TYPE = qxerr::errorCode(0x0015);
inline constexpr std::int32_t errorDeviceIsRunning = qxerr::errorCode(0x2001);
inline constexpr std::int32_t kErrorCannotPerformOpWhenTaskNotRunning = qxerr::errorCode(0x9083);

}  // namespace qxVelmarQXFgenPlugin::sessionErrors
