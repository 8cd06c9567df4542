/*
 * Leaves the classification to statusFromCurrentException and supplies its two fallback codes,
 * memory full first and software fault second; their order matters, both being std::int32_t.
 */
#include "frameworks/atat/translateException/TranslateException.h"

#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxerr/CurrentException.h"

namespace atat {

void translateException(qxerr::Status& status) {
    qxerr::statusFromCurrentException(
        status, static_cast<std::int32_t>(qxVelmarQXFgenPlugin::nQXAPAL000::kErrorMemoryFull),
        static_cast<std::int32_t>(qxVelmarQXFgenPlugin::nQXAPAL000::kErrorSoftwareFault));
}

}  // namespace atat
