#pragma once

#include <cstdint>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"

// Error codes that the engines and their tables raise besides those of the generation library. Raise
// them by these names: the name as written becomes the status's "error_constant".
namespace qxVelmarQXFgenPlugin::engineErrors {

inline constexpr std::int32_t kErrorInvalidValue = qxerr::catalogue::ERR_INVALID_VALUE.code;
inline constexpr std::int32_t kErrorMarkerNameAlreadyExists = qxerr::catalogue::ERR_ITEM_ALREADY_EXISTS.code;
inline constexpr std::int32_t kErrorMarkerNotFound = qxerr::catalogue::ERR_ITEM_NOT_FOUND.code;
inline constexpr std::int32_t kErrorSequenceNotFound = qxerr::catalogue::kErrorSequenceNotFound.code;
inline constexpr std::int32_t kErrorInvalidFrequencyList = qxerr::catalogue::kErrorInvalidFrequencyList.code;

}  // namespace qxVelmarQXFgenPlugin::engineErrors
