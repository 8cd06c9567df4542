#pragma once

#include <cstdint>

#include "foundation/qxerr/ErrorCodes.h"

namespace qxvelmarcaldata {

// Missing or inconsistent self-calibration constants or blob.
inline constexpr std::int32_t kErrorSelfCalConstsInvalid = qxerr::errorCode(0x9063);
// Invalid external-calibration constants or blob.
inline constexpr std::int32_t kErrorExtCalConstsInvalid = qxerr::errorCode(0x9095);
// A calibration file that cannot be created or written.
inline constexpr std::int32_t kErrorWritingFile = qxerr::errorCode(0x0004);

}  // namespace qxvelmarcaldata
