#include "miivi/session/LanguageAccessor.h"

namespace miivi {

// Both are made once and never destroyed: a call still running while the process exits finds them whole.
SessionRegistry<SessionInterface>& sessionRegistry() {
    static auto& registry = *new SessionRegistry<SessionInterface>;
    return registry;
}

LanguageAccessor<SessionInterface>& getLanguageAccessor() {
    static auto& accessor =
        *new LanguageAccessor<SessionInterface>(sessionRegistry(), qxzyl::detectHostLanguage());
    return accessor;
}

}  // namespace miivi
