/*
 * Holds the slow paths of the status policy: throwing engine errors and recording warnings.
 */
#include "miivi/iviwrapper/StatusPolicy.h"

#include "foundation/qxerr/Exception.h"
#include "platform/ivi/ivi.h"

namespace miivi::detail {

void throwEngineError(ViStatus status, const qxerr::ErrorSite& site) {
    // The translator gets the code and the site alone: no usage entries.
    qxerr::throwError(status, site, qxerr::kNoEntries);
}

void throwSessionlessEngineError(ViStatus status, const qxerr::ErrorSite& site) {
    ViStatus recorded = VI_SUCCESS;
    ViChar elaboration[IVI_MAX_ELABORATION_BUF_SIZE] = {};
    // The codes must match, so that an elaboration left by a different failure is not attached to
    // this one.
    const bool named = Ivi_GetErrorInfo(VI_NULL, &recorded, VI_NULL, elaboration) == VI_SUCCESS &&
                       recorded == status && elaboration[0] != '\0';
    qxerr::throwError(status, site, [&](qxerr::ElaborationBuilder& builder) {
        if (named)
            builder.addElaboration(elaboration);
    });
}

// Calls the engine directly and ignores its answer, so a warning that cannot be stored does not
// disturb the call that succeeded.
void recordWarning(ViSession session, ViStatus warning) noexcept {
    Ivi_SetErrorInfo(session, VI_FALSE, warning, VI_SUCCESS, VI_NULL);
}

}  // namespace miivi::detail
