/*
 * Builds an exception with the invalid-parameter code, attaches the optional explanation and the
 * member's message to its status, and throws it.
 */
#include "hardware/components/sync/InvalidParameter.h"

#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxdynlib/DebugSection.h"
#include "foundation/qxerr/ElaborationBuilder.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {

void throwInvalidParameter(const qxerr::ErrorSite& site, const char* member, const char* message,
                           const char* explanation) {
    qxerr::Exception failure;
    // The throw stands outside this block, so the exception leaves even when setting the code
    // returns false and no details are added.
    if (qxerr::Status::setCodeWithConstant(failure.status(),
                                           nQXAPAL000::errorConstants::qxapalerr_invalidParameter, site)) {
        if (explanation)
            qxerr::openTranslatorData(failure.status()).addHeader(explanation);
        qxdynlib::DebugSection(failure.status()).addString(member, message);
    }
    throw failure;
}

}  // namespace qxVelmarQXFgenPlugin
