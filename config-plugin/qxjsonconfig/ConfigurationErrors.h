/*
 * Offers the codes of some catalogue entries as plain integer constants, for code that needs the
 * number rather than the entry. Each is taken from the entry's code at compile time, so the two
 * cannot drift apart.
 */
#pragma once

#include <cstdint>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"

// Errors of the configuration store, raised under the constant names given here.
namespace qxzyl {
inline constexpr std::int32_t kErrorDevCannotBeAccessed = qxerr::catalogue::kErrorDevCannotBeAccessed.code;
inline constexpr std::int32_t kErrorAliasCollision = qxerr::catalogue::kErrorAliasCollision.code;
inline constexpr std::int32_t kErrorCannotAddNonSimulatedDevice =
    qxerr::catalogue::kErrorCannotAddNonSimulatedDevice.code;
inline constexpr std::int32_t kErrorCannotRemovePresentDevice =
    qxerr::catalogue::kErrorCannotRemovePresentDevice.code;
// The counterpart of the next one; checkDocumentVersion raises both catalogue entries, one for
// each end of the readable range.
inline constexpr std::int32_t kErrorFileTooNewForSoftware =
    qxerr::catalogue::kErrorFileTooNewForSoftware.code;
inline constexpr std::int32_t kErrorSoftwareTooNewForFile =
    qxerr::catalogue::kErrorSoftwareTooNewForFile.code;
inline constexpr std::int32_t kErrorDeviceEntryNotFound = qxerr::catalogue::kErrorDeviceEntryNotFound.code;
}  // namespace qxzyl
