// A translation session (qxxlator::Session); not the calibration session of
// frameworks/atat/session/Session.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/qxerr/Status.h"
#include "foundation/qxxlator/DestroyXlator.h"
#include "foundation/qxxlator/ManagerInterface.h"
#include "foundation/qxxlator/Xlator.h"

namespace qxxlator {

// A translation session: finds translators by name, first among those it already created, then among
// the library's registrations, then through the optional manager library, and keeps each one until the
// session ends. Sessions are short-lived (one per message) and used by one thread.
//
// Every operation does nothing when its status already holds an error. A failed load of the manager
// library is remembered: later lookups in the same session fail at once with the same error.
class Session {
public:
    Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    // Destroys every translator through its policy, then the manager session, and unloads the manager.
    ~Session();

    Xlator* findTranslator(const char* name, qxerr::Status& status);
    char* getStaticDesc(std::int32_t code, const char* xlatorName, std::uint32_t language,
                        AllocateText allocate, void* context, qxerr::Status& status);
    // The translator is the one the detail's top-level "translator" member names.
    char* getDynamicDesc(const char* detailJson, std::uint32_t language, const char* format,
                         AllocateText allocate, void* context, qxerr::Status& status);

private:
    friend class DestroyExportedXlator;

    struct Entry {
        std::string name;
        Xlator* xlator;
        DestroyXlator* policy;
    };

    Xlator* findListed(const char* name) const;
    Xlator* createRegistered(const char* name, qxerr::Status& status, bool& registered);
    Xlator* createFromManager(const char* name, qxerr::Status& status);
    bool bindManager(qxerr::Status& status);
    void unbindManager();
    bool append(const char* name, Xlator* xlator, DestroyXlator& policy, qxerr::Status& status);

    void* managerLibrary_ = nullptr;
    qxerr::Status managerStatus_;
    CreateManagerSessionFn createManagerSession_ = nullptr;
    DestroyManagerSessionFn destroyManagerSession_ = nullptr;
    CreateManagerXlatorFn createManagerXlator_ = nullptr;
    DestroyManagerXlatorFn destroyManagerXlator_ = nullptr;
    ManagerSession managerSession_ = nullptr;
    DestroyLocalXlator localPolicy_;
    DestroyExportedXlator exportedPolicy_{*this};
    std::vector<Entry> entries_;
};

struct DestroySession {
    void operator()(Session* session) const;
};
using SessionPtr = std::unique_ptr<Session, DestroySession>;

// A new session, or null with -52000 in the status.
SessionPtr createSession(qxerr::Status& status);
void destroySession(Session* session);

}  // namespace qxxlator
