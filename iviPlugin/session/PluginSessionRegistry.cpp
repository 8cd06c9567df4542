#include "iviPlugin/session/PluginSessionRegistry.h"

#include "iviPlugin/session/Session.h"
#include "miivi/session/LanguageAccessor.h"

namespace qxVelmarQXFgenPlugin {

// Only this layer enters sessions into the registry, and only plug-in sessions.
std::shared_ptr<Session> getSession(ViSession handle) {
    return std::static_pointer_cast<Session>(miivi::sessionRegistry().get(handle));
}

std::shared_ptr<Session> takeSession(ViSession handle) {
    std::shared_ptr<Session> session = getSession(handle);
    miivi::sessionRegistry().remove(handle);
    return session;
}

void registerSession(ViSession handle, const std::shared_ptr<Session>& session) {
    miivi::sessionRegistry().add(handle, session);
}

}  // namespace qxVelmarQXFgenPlugin
