#pragma once

#include <chrono>

#include "foundation/qxhtl/AtExit.h"
#include "foundation/qxhtl/OwningProcess.h"

// The close at exit of the sessions an application leaves open, one closer for every kind of session.
// Exit waits for the calls in flight on those sessions only so long: a session still in use when the
// time is up is left open, never freed under its call.
namespace qxhtl {

using ExitDeadline = std::chrono::steady_clock::time_point;

// The time by which the closers at exit stop waiting for calls in flight: a few seconds after the first
// of them asked, the same for all, so that exit waits that long at most in all, also for a session's lock
// that the application holds itself between calls.
ExitDeadline exitDeadline();

// Called by every open of a session of one kind. The first call makes the closer, after every static object
// that open made, so it runs at exit before they go and the close still finds them. The closer hands each
// handle that listHandles() answers then to closeUnlessBusy(handle, exitDeadline()), which closes the
// session once no call is in flight on it, or leaves it open when calls are still in flight at the
// deadline. A failing close (a session closed meanwhile by another thread) is passed over. A child made by
// fork that opened no session of the kind itself runs no closer: what its lists hold is its parent's.
template <typename ListHandles, typename CloseUnlessBusy>
void closeOpenSessionsAtExit(ListHandles listHandles, CloseUnlessBusy closeUnlessBusy) {
    static OwningProcess opener;
    opener.takeOver();
    static const AtExit closer([=] {
        if (!opener.isThisProcess())
            return;
        try {
            for (const auto handle : listHandles()) {
                try {
                    closeUnlessBusy(handle, exitDeadline());
                } catch (...) {
                }
            }
        } catch (...) {
            // Not even the list could be made: the sessions stay as they are.
        }
    });
}

namespace testing {
// How long the closers at exit wait for calls in flight; a few seconds unless a test sets it.
void setExitWaitLimit(std::chrono::milliseconds limit);
}  // namespace testing

}  // namespace qxhtl
