#pragma once

#include <cstdint>

#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"

// Codes the board object, the bitfile lookup and the bring-up raise besides the shared ones. Raise them
// by these names: the name as written becomes the status's "error_constant".
namespace qxVelmarQXFgenPlugin::hardwareErrors {

inline constexpr std::int32_t IVI_ERROR_INVALID_VALUE = qxerr::catalogue::ERR_INVALID_VALUE.code;
inline constexpr std::int32_t IVI_ERROR_INVALID_GENERATION_STATE =
    qxerr::catalogue::ERR_INVALID_GENERATION_STATE.code;
inline constexpr std::int32_t kErrorBothBitfileKeys = qxerr::catalogue::kErrorBothBitfileKeys.code;
inline constexpr std::int32_t nQXAPALS100_tStatus_kFeatureUnsupported =
    static_cast<std::int32_t>(nQXAPAL000::kErrorNotSupported);

}  // namespace qxVelmarQXFgenPlugin::hardwareErrors
