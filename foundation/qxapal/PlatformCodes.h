// The platform layer's status codes and error constants (nQXAPAL000); the translation code's selection of
// them is foundation/qxxlator/PlatformCodes.h.
#pragma once

#include <cstdint>

// Codes of the platform layer, as they stand in nQXAPALS100::tStatus and qxerr::Status.
namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

inline constexpr std::int64_t kErrorMemoryFull = -52000;
inline constexpr std::int64_t kErrorNotSupported = -52002;
inline constexpr std::int64_t kErrorSoftwareFault = -52003;
inline constexpr std::int64_t kErrorInvalidParameter = -52005;
inline constexpr std::int64_t kErrorResourceNotFound = -52006;
inline constexpr std::int64_t kErrorTimeout = -52007;
inline constexpr std::int64_t kErrorOsFault = -52008;
inline constexpr std::int64_t kErrorObjectNotFound = -52010;
inline constexpr std::int64_t kErrorInProgress = -52011;
inline constexpr std::int64_t kErrorNoSpace = -52012;
inline constexpr std::int64_t kErrorObjectNameCollision = -52013;
inline constexpr std::int64_t kErrorOwnerDead = -52014;
inline constexpr std::int64_t kErrorSynchronization = -52015;
inline constexpr std::int64_t kErrorThreadAlreadyRunning = -52016;
inline constexpr std::int64_t kErrorNoBuffers = -52019;
inline constexpr std::int64_t kErrorObjectRemoved = -52020;
inline constexpr std::int64_t kErrorConnectionAborted = -52023;
inline constexpr std::int64_t kErrorCommunication = -52024;
inline constexpr std::int64_t kErrorInterrupted = -52025;
inline constexpr std::int64_t kErrorAccessDenied = -52026;
inline constexpr std::int64_t kErrorBusy = -52031;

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
