#pragma once

#include "foundation/qxerr/ErrorSite.h"
#include "platform/ivi/IviTypes.h"

// The adapter's status policy; the error path lives out of line so that the success path stays a call
// and a sign test.
namespace miivi::detail {

[[noreturn]] void throwEngineError(ViStatus status, const qxerr::ErrorSite& site);
// A refusal of a call without a session carries the elaboration the engine recorded for it, when the
// calling thread's error information holds one under the same code.
[[noreturn]] void throwSessionlessEngineError(ViStatus status, const qxerr::ErrorSite& site);
void recordWarning(ViSession session, ViStatus warning) noexcept;

inline ViStatus applyStatusPolicy(ViStatus status, bool noThrow, ViSession session,
                                  const qxerr::ErrorSite& site) {
    if (status == VI_SUCCESS || noThrow)
        return status;
    if (status < 0 && session == VI_NULL)
        throwSessionlessEngineError(status, site);
    if (status < 0)
        throwEngineError(status, site);
    recordWarning(session, status);
    return status;
}

inline ViStatus applyBufferPolicy(ViStatus status, bool noThrow, const qxerr::ErrorSite& site) {
    if (status < 0 && !noThrow)
        throwEngineError(status, site);
    return status;
}

}  // namespace miivi::detail
