#pragma once

#include <memory>
#include <new>

#include "platform/ivi/IviTypes.h"
#include "platform/ivi/detail/Hooks.h"
#include "platform/ivi/detail/Session.h"

namespace iviengine {

// Runs the body of an exported function that answers a status: records the call, answers an injected
// fault, and keeps every exception inside the engine.
template <class Body>
ViStatus runCall(const CallInfo& call, Body&& body) noexcept {
    try {
        if (ViStatus fault = enterCall(call); fault != VI_SUCCESS)
            return fault;
        return body();
    } catch (const std::bad_alloc&) {
        return IVI_ERROR_OUT_OF_MEMORY;
    } catch (...) {
        return IVI_ERROR_CANNOT_RECOVER;
    }
}

// As runCall, on the session of call.vi held under its lock for the whole body.
template <class Body>
ViStatus runOnSession(const CallInfo& call, Body&& body) noexcept {
    return runCall(call, [&]() -> ViStatus {
        const SessionRef session(call.vi);
        if (!session)
            return IVI_ERROR_INVALID_SESSION_HANDLE;
        SessionLockGuard guard(session->lock);
        if (!guard.held())
            return IVI_ERROR_INVALID_SESSION_HANDLE;
        return body(*session);
    });
}

// For the pass-through functions, which answer a value: the fallback when anything fails.
template <class Result, class Body>
Result runPassThrough(const CallInfo& call, Result fallback, Body&& body) noexcept {
    try {
        recordCall(call);
        const SessionRef session(call.vi);
        if (!session)
            return fallback;
        SessionLockGuard guard(session->lock);
        return guard.held() ? body(*session) : fallback;
    } catch (...) {
        return fallback;
    }
}

// The answer of every function this engine does not provide.
inline ViStatus notSupported(const char* function, ViSession vi = VI_NULL) noexcept {
    return runCall(CallInfo{function, vi}, [] { return IVI_ERROR_FUNCTION_NOT_SUPPORTED; });
}

template <class T>
ViStatus storeOutput(T* output, const T& value) {
    if (output == nullptr)
        return IVI_ERROR_NULL_POINTER;
    *output = value;
    return VI_SUCCESS;
}

}  // namespace iviengine
