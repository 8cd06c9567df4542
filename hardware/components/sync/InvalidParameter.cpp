#include "hardware/components/sync/InvalidParameter.h"

#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxdynlib/DebugSection.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {

void throwInvalidParameter(const qxerr::ErrorSite& site, const char* member, const char* message) {
    qxerr::Exception failure;
    if (qxerr::Status::setCodeWithConstant(failure.status(),
                                           nQXAPAL000::errorConstants::qxapalerr_invalidParameter, site))
        qxdynlib::DebugSection(failure.status()).addString(member, message);
    throw failure;
}

}  // namespace qxVelmarQXFgenPlugin
