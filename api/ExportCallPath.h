#pragma once

#include <utility>

#include "iviPlugin/session/SessionCallFrame.h"

// The one call path of the exported functions: no exception leaves it. A call on a session that a child
// made by fork inherited is refused with 0xBFFA1190 before any lock, on every path. A call on a session holds the
// IVI session lock of its handle for the whole call, finds the plug-in session, runs the operation and,
// when anything throws, reports the failure as the IVI error information of the handle in the session's
// language; a failure of the lock itself, and every failure of a call without a session, is reported
// for no session (handle 0) in the process default language.
//
// An operation answers nothing or a ViStatus-sized value (a buffer size): the export returns that value
// on success and the failure's code otherwise. A positive result of an engine call inside the operation
// is recorded by the adapter and does not reach the return value.
namespace qxVelmarQXFgenPlugin::exportCall {

namespace detail = sessionCall;

// The common frame: operation(Session&) under the session lock, after the remote-session hook. Output
// pointers are checked inside the operation, so an unknown handle is reported before a null pointer.
template <class Operation>
ViStatus onSession(ViSession vi, Operation&& operation) noexcept {
    return detail::onSession<detail::Hook::call>(vi, std::forward<Operation>(operation));
}

// The same without the remote-session hook.
template <class Operation>
ViStatus onSessionWithoutHook(ViSession vi, Operation&& operation) noexcept {
    return detail::onSession<detail::Hook::skip>(vi, std::forward<Operation>(operation));
}

// operation() under the session lock of vi, for a handle that has no plug-in session yet.
template <class Operation>
ViStatus underSessionLock(ViSession vi, Operation&& operation) noexcept {
    qxerr::Status status;
    return detail::atBoundary(status, [&] {
        miivi::IviWrapper wrapper(vi);
        miivi::IviSessionLock lock(wrapper);
        return detail::reportingFor(vi, status, [&] { return detail::runOperation(operation); });
    });
}

// operation(Session&) neither under the session lock nor counted among the calls in flight, so that a
// close's bar does not refuse it: for the release of the session lock that the application holds, which a
// close waits for. The session stays alive until the operation returns. A failure is the calling thread's
// (reported for no session, in the session's language): a thread whose release is refused holds no lock,
// and the session's error information would wait for the thread that does.
template <class Operation>
ViStatus pastCloseBar(ViSession vi, Operation&& operation) noexcept {
    qxerr::Status status;
    return detail::atBoundary(status, [&] {
        refuseInheritedSession(vi);
        return detail::reportingIn(VI_NULL, vi, status, [&] {
            const std::shared_ptr<Session> session = getSession(vi);
            return detail::runOperation(operation, *session);
        });
    });
}

// operation() without a lock, for a call that answers for any handle, open or not, but a session that a
// child made by fork inherited; a failure is reported for vi.
template <class Operation>
ViStatus forAnyHandle(ViSession vi, Operation&& operation) noexcept {
    qxerr::Status status;
    return detail::atBoundary(status, [&] {
        refuseInheritedSession(vi);
        return detail::reportingFor(vi, status, [&] { return detail::runOperation(operation); });
    });
}

// operation() without a lock, for a call without a session; failures are reported for handle 0.
template <class Operation>
ViStatus withoutSession(Operation&& operation) noexcept {
    qxerr::Status status;
    return detail::atBoundary(status, [&] { return detail::runOperation(operation); });
}

}  // namespace qxVelmarQXFgenPlugin::exportCall
