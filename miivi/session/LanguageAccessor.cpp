#include "miivi/session/LanguageAccessor.h"

namespace miivi {

SessionRegistry<SessionInterface>& sessionRegistry() {
    static SessionRegistry<SessionInterface> registry;
    return registry;
}

LanguageAccessor<SessionInterface>& getLanguageAccessor() {
    static LanguageAccessor<SessionInterface> accessor(sessionRegistry(), qxzyl::detectHostLanguage());
    return accessor;
}

}  // namespace miivi
