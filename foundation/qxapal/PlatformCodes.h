// The platform layer's status codes and error constants (nQXAPAL000); the translation code's selection of
// them is foundation/qxxlator/PlatformCodes.h.
#pragma once

#include <cstdint>

#include "foundation/qxerr/ErrorCatalogue.h"

// Codes of the platform layer, as they stand in nQXAPALS100::tStatus and qxerr::Status: the catalogue's.
namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

inline constexpr std::int64_t kErrorMemoryFull = qxerr::catalogue::qxapalerr_memoryFull.code;
inline constexpr std::int64_t kErrorNotSupported = qxerr::catalogue::qxapalerr_notSupported.code;
inline constexpr std::int64_t kErrorSoftwareFault = qxerr::catalogue::qxapalerr_softwareFault.code;
inline constexpr std::int64_t kErrorInvalidParameter = qxerr::catalogue::qxapalerr_invalidParameter.code;
inline constexpr std::int64_t kErrorResourceNotFound = qxerr::catalogue::qxapalerr_resourceNotFound.code;
inline constexpr std::int64_t kErrorTimeout = qxerr::catalogue::qxapalerr_timeout.code;
inline constexpr std::int64_t kErrorOsFault = qxerr::catalogue::qxapalerr_osFault.code;
inline constexpr std::int64_t kErrorObjectNotFound = qxerr::catalogue::qxapalerr_objectNotFound.code;
inline constexpr std::int64_t kErrorInProgress = qxerr::catalogue::qxapalerr_inProgress.code;
inline constexpr std::int64_t kErrorNoSpace = qxerr::catalogue::qxapalerr_noSpace.code;
inline constexpr std::int64_t kErrorObjectNameCollision =
    qxerr::catalogue::qxapalerr_objectNameCollision.code;
inline constexpr std::int64_t kErrorOwnerDead = qxerr::catalogue::qxapalerr_ownerDead.code;
inline constexpr std::int64_t kErrorSynchronization = qxerr::catalogue::qxapalerr_synchronization.code;
inline constexpr std::int64_t kErrorThreadAlreadyRunning =
    qxerr::catalogue::qxapalerr_threadAlreadyRunning.code;
inline constexpr std::int64_t kErrorNoBuffers = qxerr::catalogue::qxapalerr_noBuffers.code;
inline constexpr std::int64_t kErrorObjectRemoved = qxerr::catalogue::qxapalerr_objectRemoved.code;
inline constexpr std::int64_t kErrorConnectionAborted = qxerr::catalogue::qxapalerr_connectionAborted.code;
inline constexpr std::int64_t kErrorCommunication = qxerr::catalogue::qxapalerr_communication.code;
inline constexpr std::int64_t kErrorInterrupted = qxerr::catalogue::qxapalerr_interrupted.code;
inline constexpr std::int64_t kErrorAccessDenied = qxerr::catalogue::qxapalerr_accessDenied.code;
inline constexpr std::int64_t kErrorBusy = qxerr::catalogue::qxapalerr_busy.code;

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000

// The error constants under which raise sites name these codes. A site raises with the bare name
// (after a using-declaration), so that the site's record carries exactly that text.
namespace qxVelmarQXFgenPlugin::nQXAPAL000::errorConstants {

inline constexpr std::int32_t qxapalerr_memoryFull = static_cast<std::int32_t>(kErrorMemoryFull);
inline constexpr std::int32_t qxapalerr_invalidParameter = static_cast<std::int32_t>(kErrorInvalidParameter);
inline constexpr std::int32_t qxapalerr_resourceNotFound = static_cast<std::int32_t>(kErrorResourceNotFound);
inline constexpr std::int32_t qxapalerr_osFault = static_cast<std::int32_t>(kErrorOsFault);
inline constexpr std::int32_t qxapalerr_objectNameCollision =
    static_cast<std::int32_t>(kErrorObjectNameCollision);

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000::errorConstants
