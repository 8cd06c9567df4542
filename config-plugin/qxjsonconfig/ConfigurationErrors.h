#pragma once

#include <cstdint>

#include "foundation/qxerr/ErrorCodes.h"

// Errors of the configuration store, raised under the constant names given here.
namespace qxzyl {
inline constexpr std::int32_t kErrorDevCannotBeAccessed = qxerr::errorCode(0x9034);
inline constexpr std::int32_t kErrorAliasCollision = qxerr::errorCode(0x917A);
inline constexpr std::int32_t kErrorCannotAddNonSimulatedDevice = qxerr::errorCode(0x917B);
inline constexpr std::int32_t kErrorCannotRemovePresentDevice = qxerr::errorCode(0x917C);
inline constexpr std::int32_t kErrorFileTooNewForSoftware = qxerr::errorCode(0x917D);
inline constexpr std::int32_t kErrorSoftwareTooNewForFile = qxerr::errorCode(0x917E);
inline constexpr std::int32_t kErrorDeviceEntryNotFound = qxerr::errorCode(0x917F);
}  // namespace qxzyl
