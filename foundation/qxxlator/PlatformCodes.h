// The translation code's platform-layer codes (qxxlator), taken from foundation/qxapal/PlatformCodes.h.
#pragma once

#include <cstdint>

#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorSite.h"

// Platform-layer codes reported by the translation code; raise sites name the error constants bare.
namespace qxxlator {

using qxVelmarQXFgenPlugin::nQXAPAL000::errorConstants::qxapalerr_invalidParameter;
using qxVelmarQXFgenPlugin::nQXAPAL000::errorConstants::qxapalerr_memoryFull;
using qxVelmarQXFgenPlugin::nQXAPAL000::errorConstants::qxapalerr_resourceNotFound;

// Failures inside a Lua translator state; no error constant is recorded for them.
inline constexpr std::int32_t kLuaFailure =
    static_cast<std::int32_t>(qxVelmarQXFgenPlugin::nQXAPAL000::kErrorSoftwareFault);
// A translator asked for a result format it does not produce.
inline constexpr std::int32_t kUnsupportedFormat = qxerr::catalogue::qxapalerr_unsupportedFormat.code;

}  // namespace qxxlator

// The error site of this line without an error constant.
#define QXXLATOR_PLAIN_SITE()                                                                        \
    ([]() -> const ::qxerr::ErrorSite& {                                                             \
        static constexpr ::qxerr::ErrorSite site{__FILE__, __LINE__, ::qx::identity::kComponentName, \
                                                 nullptr};                                           \
        return site;                                                                                 \
    }())
