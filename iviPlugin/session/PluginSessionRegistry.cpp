/*
 * Wraps the shared session registry for plug-in sessions and keeps a linked list of the calls
 * running on each thread. The list's nodes are the CallInProgress objects themselves, joined
 * through outer_ with a thread-local head. Construction counts the call in before linking it, and
 * destruction unlinks it before counting it out.
 */
#include "iviPlugin/session/PluginSessionRegistry.h"

#include "iviPlugin/session/Session.h"
#include "miivi/session/LanguageAccessor.h"

namespace qxVelmarQXFgenPlugin {

// Only this layer enters sessions into the registry, and only plug-in sessions.
std::shared_ptr<Session> getSession(ViSession handle) {
    // find passes the registry's read gate once; get would pass it twice.
    std::shared_ptr<Session> session =
        std::static_pointer_cast<Session>(miivi::sessionRegistry().find(handle));
    if (!session)
        miivi::throwUnknownSession();
    return session;
}

void refuseInheritedSession(ViSession handle) {
    const std::shared_ptr<miivi::SessionInterface> session = miivi::sessionRegistry().find(handle);
    if (session && !std::static_pointer_cast<Session>(session)->isOfThisProcess())
        miivi::throwUnknownSession();
}

std::shared_ptr<Session> takeSession(ViSession handle) {
    // An unknown handle throws before anything is removed, and this reference keeps the session
    // alive once the registry drops its own.
    std::shared_ptr<Session> session = getSession(handle);
    miivi::sessionRegistry().remove(handle);
    return session;
}

void registerSession(ViSession handle, const std::shared_ptr<Session>& session) {
    miivi::sessionRegistry().add(handle, session);
}

namespace pluginSessionRegistry {

CallInProgress*& innermostCall() {
    thread_local CallInProgress* innermost = nullptr;
    return innermost;
}

}  // namespace pluginSessionRegistry

CallInProgress::CallInProgress(ViSession handle, Session& session)
    : handle_(handle), session_(session), outer_(pluginSessionRegistry::innermostCall()) {
    // A refused call throws before it is linked, and its destructor then never runs, so neither
    // the list nor the count needs undoing.
    if (!session_.callsInFlight().enter())
        miivi::throwUnknownSession();
    pluginSessionRegistry::innermostCall() = this;
}

CallInProgress::~CallInProgress() {
    // Correct only if calls end in reverse order on their own thread, as scoped objects do.
    pluginSessionRegistry::innermostCall() = outer_;
    session_.callsInFlight().leave();
}

Session* CallInProgress::find(ViSession handle) {
    // With a call on handle 2 nested in one on handle 1, find(1) steps past the inner call to the
    // outer one.
    for (CallInProgress* call = pluginSessionRegistry::innermostCall(); call; call = call->outer_) {
        if (call->handle_ == handle)
            return &call->session_;
    }
    return nullptr;
}

}  // namespace qxVelmarQXFgenPlugin
