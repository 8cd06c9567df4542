#include "miivi/iviwrapper/StatusPolicy.h"

#include "foundation/qxerr/Exception.h"
#include "platform/ivi/ivi.h"

namespace miivi::detail {

void throwEngineError(ViStatus status, const qxerr::ErrorSite& site) {
    // The translator gets the code and the site alone: no usage entries.
    qxerr::throwError(status, site, qxerr::kNoEntries);
}

void recordWarning(ViSession session, ViStatus warning) noexcept {
    Ivi_SetErrorInfo(session, VI_FALSE, warning, VI_SUCCESS, VI_NULL);
}

}  // namespace miivi::detail
