#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "foundation/qxerr/Status.h"
#include "iviPlugin/session/FailureReport.h"
#include "iviPlugin/session/PluginSessionRegistry.h"
#include "iviPlugin/session/Session.h"
#include "miivi/attributes/IviSessionLock.h"
#include "miivi/iviwrapper/IviWrapper.h"

// The frame of every call that reaches a plug-in session from outside, an exported function or an engine
// callback: no exception leaves it. The call holds the IVI session lock of its handle throughout, finds the
// plug-in session, runs the operation and, when anything throws, reports the failure as the IVI error
// information of the handle in the session's language; a failure of the lock itself is reported for no
// session (handle 0) in the process default language.
namespace qxVelmarQXFgenPlugin::sessionCall {

template <class Operation, class... Arguments>
ViStatus runOperation(Operation& operation, Arguments&... arguments) {
    if constexpr (std::is_void_v<std::invoke_result_t<Operation&, Arguments&...>>) {
        operation(arguments...);
        return VI_SUCCESS;
    } else {
        return static_cast<ViStatus>(operation(arguments...));
    }
}

// Runs body; a failure is reported for reportedFor in the language of languageOf's session. A failure of
// the report itself propagates.
template <class Body>
ViStatus reportingIn(ViSession reportedFor, ViSession languageOf, qxerr::Status& status, Body&& body) {
    try {
        return body();
    } catch (...) {
        reportCurrentException(status, reportedFor, reportLanguage(languageOf));
    }
    return status.code;
}

// Runs body; a failure is reported for vi.
template <class Body>
ViStatus reportingFor(ViSession vi, qxerr::Status& status, Body&& body) {
    return reportingIn(vi, vi, status, std::forward<Body>(body));
}

// Runs body; a failure that body does not report itself is reported for no session.
template <class Body>
ViStatus atBoundary(qxerr::Status& status, Body&& body) noexcept {
    try {
        return reportingFor(VI_NULL, status, body);
    } catch (...) {
        // Not even the default language could be read.
        reportCurrentException(status, VI_NULL, 0);
    }
    return status.code;
}

enum class Hook { call, skip };

// operation(Session&) under the session lock of vi; with Hook::call after the remote-session hook. A call
// made inside another on this thread (an engine callback of an export) already holds the lock and runs on
// the outer call's session.
template <Hook hook, class Operation>
ViStatus onSession(ViSession vi, Operation&& operation) noexcept {
    qxerr::Status status;
    const auto run = [&](Session& session) {
        if constexpr (hook == Hook::call)
            session.remoteSessionHook();
        return runOperation(operation, session);
    };
    return atBoundary(status, [&] {
        if (Session* inProgress = CallInProgress::find(vi))
            return reportingFor(vi, status, [&] { return run(*inProgress); });
        refuseInheritedSession(vi);
        miivi::IviWrapper wrapper(vi);
        miivi::IviSessionLock lock(wrapper);
        return reportingFor(vi, status, [&] {
            const std::shared_ptr<Session> session = getSession(vi);
            const CallInProgress call(vi, *session);
            return run(*session);
        });
    });
}

}  // namespace qxVelmarQXFgenPlugin::sessionCall
