#pragma once

#include <memory>

#include "platform/ivi/IviTypes.h"

namespace qxVelmarQXFgenPlugin {

class Session;

// The plug-in sessions in the process-wide session registry, by IVI handle. Any thread: lookups run
// together, an insertion or removal alone. A returned reference keeps its session alive after another
// thread removed it.

// Throws 0xBFFA1190 for a handle without a plug-in session.
std::shared_ptr<Session> getSession(ViSession handle);
// A child made by fork owns nothing it inherited: a call on a session of its parent's is refused with
// 0xBFFA1190, as on an unknown handle, before it waits for a lock that a thread of the parent may have held
// at the fork. Nothing for any other handle.
void refuseInheritedSession(ViSession handle);
// The session, now out of the registry; 0xBFFA1190 as getSession.
std::shared_ptr<Session> takeSession(ViSession handle);
// Enters the session under the handle; an entry already there keeps its session.
void registerSession(ViSession handle, const std::shared_ptr<Session>& session);

// The plug-in session that a call from outside works on in this thread, for as long as the call runs. The
// engine callbacks that the call causes find it here rather than in the registry: the call holds the IVI
// session lock and a reference to the session throughout, so nobody can close it meanwhile. Calls nest.
// The call is counted among the session's calls in flight; while a close bars the session, the call is
// refused as on a closed handle (0xBFFA1190).
class CallInProgress {
public:
    CallInProgress(ViSession handle, Session& session);
    ~CallInProgress();
    CallInProgress(const CallInProgress&) = delete;
    CallInProgress& operator=(const CallInProgress&) = delete;

    // The session of the innermost call in progress on this thread under the handle, else null.
    static Session* find(ViSession handle);

private:
    ViSession handle_;
    Session& session_;
    CallInProgress* outer_;
};

}  // namespace qxVelmarQXFgenPlugin
