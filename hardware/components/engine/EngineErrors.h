#pragma once

#include <cstdint>

#include "foundation/qxerr/ErrorCodes.h"

// Error codes that the engines and their tables raise besides those of the generation library. Raise
// them by these names: the name as written becomes the status's "error_constant".
namespace qxVelmarQXFgenPlugin::engineErrors {

using qxerr::errorCode;

inline constexpr std::int32_t kErrorInvalidValue = errorCode(0x0010);
inline constexpr std::int32_t kErrorMarkerNameAlreadyExists = errorCode(0x0017);
inline constexpr std::int32_t kErrorMarkerNotFound = errorCode(0x0019);
inline constexpr std::int32_t kErrorSequenceNotFound = errorCode(0x200C);
inline constexpr std::int32_t kErrorInvalidFrequencyList = errorCode(0x4009);

}  // namespace qxVelmarQXFgenPlugin::engineErrors
