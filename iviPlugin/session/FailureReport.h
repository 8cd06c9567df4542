#pragma once

#include <cstdint>

#include "foundation/qxerr/Status.h"
#include "platform/ivi/IviTypes.h"

// The catch path of the exported functions and the engine callbacks. Call only inside a catch handler.
namespace qxVelmarQXFgenPlugin {

// Every message of the driver API is translated with these flags (ORed with 0xA on the way).
inline constexpr std::uint32_t kErrorReportFlags = 0x40000000;

// The language the failures of a call on vi are reported in: its session's, or the process default for
// handle 0 or a handle without a session.
std::int32_t reportLanguage(ViSession vi);

// Classifies the exception being handled into the status (the driver's own status, 0xBFFA0056 for
// exhausted memory, 0xBFFA0000 for any other exception, also one that is no standard exception), maps
// its code into the public range and stores it with its text as the IVI error information of vi.
// Nothing leaves it.
void reportCurrentException(qxerr::Status& status, ViSession vi, std::int32_t language) noexcept;

}  // namespace qxVelmarQXFgenPlugin
