#pragma once

#include <cstdint>

#include "foundation/qxerr/MessageLanguage.h"
#include "miivi/iviwrapper/IviWrapperInterface.h"
#include "miivi/session/ReadersWriterGate.h"
#include "miivi/session/SessionInterface.h"
#include "miivi/session/SessionRegistry.h"

namespace miivi {

class LanguageAccessorInterface {
public:
    virtual ~LanguageAccessorInterface() = default;
    virtual std::int32_t getLanguage(const IviWrapperInterface& wrapper) = 0;
    virtual void setDefaultLanguage(std::int32_t language) = 0;
};

// The language a call's errors are reported in: its session's, else the process-wide default (the
// language of the latest open). Any thread; never holds the registry's gate and its own at once.
template <class SessionType>
class LanguageAccessor : public LanguageAccessorInterface {
public:
    LanguageAccessor(SessionRegistryInterface<SessionType>& registry, std::int32_t defaultLanguage)
        : registry_(&registry), defaultLanguage_(defaultLanguage) {}
    LanguageAccessor(const LanguageAccessor&) = delete;
    LanguageAccessor& operator=(const LanguageAccessor&) = delete;

    std::int32_t getLanguage(const IviWrapperInterface& wrapper) override {
        if (const ViSession handle = wrapper.getSession(); handle != VI_NULL) {
            if (auto session = registry_->find(handle))
                return session->language();
        }
        ReadersWriterGate::ReadGuard guard(gate_);
        return defaultLanguage_;
    }

    void setDefaultLanguage(std::int32_t language) override {
        ReadersWriterGate::WriteGuard guard(gate_);
        defaultLanguage_ = language;
    }

private:
    SessionRegistryInterface<SessionType>* registry_;
    std::int32_t defaultLanguage_;
    ReadersWriterGate gate_;
};

// The process-wide registry of the plug-in's sessions, built on first use. It holds them by their base;
// the plug-in layer casts what it finds to its own session type.
SessionRegistry<SessionInterface>& sessionRegistry();

// The process-wide accessor over that registry, built on first use after the registry, which so
// outlives it; a failed build throws and the next call tries again. The default language starts as the
// host's.
LanguageAccessor<SessionInterface>& getLanguageAccessor();

}  // namespace miivi
