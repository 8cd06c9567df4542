#include "miivi/session/LanguageAccessor.h"

#include "foundation/files/OwnDescription.h"

namespace miivi {
namespace {

SessionRegistry<SessionInterface>* registryMade = nullptr;

}  // namespace

// Both are made once and never destroyed: a call still running while the process exits finds them whole.
SessionRegistry<SessionInterface>& sessionRegistry() {
    static auto& registry = []() -> SessionRegistry<SessionInterface>& {
        registryMade = new SessionRegistry<SessionInterface>;
        return *registryMade;
    }();
    return registry;
}

// Made as the library loads, before a thread can be inside its making when a fork comes.
const bool madeAtLoad =
    (sessionRegistry(),
     qxfiles::holdAcrossForks([] { registryMade->holdForFork(); }, [] { registryMade->releaseAfterFork(); }),
     qxfiles::forgetInForkedChild([] { registryMade->openGateInForkedChild(); }), true);

LanguageAccessor<SessionInterface>& getLanguageAccessor() {
    static auto& accessor =
        *new LanguageAccessor<SessionInterface>(sessionRegistry(), qxzyl::detectHostLanguage());
    return accessor;
}

}  // namespace miivi
