/*
 * Turns a translator name into a translator and forwards description requests to it. The lookup
 * tries the session's own entries, then the built-in registrations, then the manager library,
 * which is loaded only when that last step is reached. A translator that was created is listed
 * together with the policy that destroys it, so later requests for the same name reuse it.
 * Failures are reported through the caller's status, and a failed manager binding is remembered
 * for the rest of the session.
 */
#include "foundation/qxxlator/Session.h"

#include <dlfcn.h>

#include <algorithm>
#include <new>

#include "foundation/qxdynlib/DynamicLibrary.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/json/JsonReader.h"
#include "foundation/qxxlator/Failure.h"
#include "foundation/qxxlator/PlatformCodes.h"
#include "foundation/qxxlator/Registration.h"

namespace qxxlator {
namespace {

constexpr std::size_t kInitialCapacity = 4;

template <typename Function>
void bindSymbol(void* library, const char* name, Function& function, qxerr::Status& status) {
    function = reinterpret_cast<Function>(qxdynlib::getSymbol(library, name, status));
}

// An unknown translator and one that lacks the requested function share this code; only the debug
// text tells them apart.
void raiseUnsupported(qxerr::Status& status, const char* debugText, const char* xlatorName) {
    if (raise(status, qxerr::catalogue::qxapalerr_resourceNotFound.code,
              QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_resourceNotFound)))
        qxdynlib::DebugSection(status)
            .openObject(kXlatorDebug)
            .addString("debug", debugText)
            .addString("xlatorName", xlatorName)
            .closeObject();
}

}  // namespace

// A manager's translator goes back through the manager session that made it, so that session must
// still be open here.
void DestroyExportedXlator::destroy(Xlator* xlator) {
    session_.destroyManagerXlator_(session_.managerSession_, xlator);
}

// A failed reservation throws std::bad_alloc, which createSession turns into an error status.
Session::Session() {
    entries_.reserve(kInitialCapacity);
}

// The order matters: entries from the manager are destroyed through its session and its library's
// code, so the manager is unbound only after the entries are gone.
Session::~Session() {
    for (Entry& entry : entries_)
        entry.policy->destroy(entry.xlator);
    entries_.clear();
    unbindManager();
}

Xlator* Session::findListed(const char* name) const {
    for (const Entry& entry : entries_) {
        if (entry.name == name)
            return entry.xlator;
    }
    return nullptr;
}

// On true the session has taken over the translator; on false the caller still owns it and has to
// destroy it.
bool Session::append(const char* name, Xlator* xlator, DestroyXlator& policy, qxerr::Status& status) {
    try {
        if (entries_.size() == entries_.capacity()) {
            const std::size_t capacity = entries_.capacity();
            // Grows by half, but to no less than 8: a full capacity of 4 asks for 8 (over 6 and
            // 5), a full 8 asks for 12.
            entries_.reserve(std::max<std::size_t>({8, capacity + capacity / 2, entries_.size() + 1}));
        }
        entries_.push_back(Entry{name, xlator, &policy});
        return true;
    } catch (const std::bad_alloc&) {
        if (raise(status, qxerr::catalogue::qxapalerr_memoryFull.code,
                  QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_memoryFull)))
            qxdynlib::DebugSection(status)
                .openObject(kXlatorDebug)
                .addString("debug", "failed to add xlator to session")
                .addString("xlatorName", name)
                .closeObject();
        return false;
    }
}

// Sets registered as soon as the name is found, even if creation then fails, so the caller can
// tell a failing built-in translator from an unknown name.
Xlator* Session::createRegistered(const char* name, qxerr::Status& status, bool& registered) {
    const Registration* registration = Registration::find(name);
    registered = registration != nullptr;
    if (!registration)
        return nullptr;
    Xlator* xlator = registration->create(registration->name, registration->settings, status);
    if (!xlator) {
        if (raise(status, qxerr::catalogue::qxapalerr_resourceNotFound.code,
                  QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_resourceNotFound)))
            qxdynlib::DebugSection(status)
                .openObject(kXlatorDebug)
                .addString("debug", "failed to create xlator")
                .addString("xlatorName", name)
                .closeObject();
        return nullptr;
    }
    if (!append(name, xlator, localPolicy_, status)) {
        // The translator was not listed, so the session's destructor would not reach it.
        xlator->destroy(xlator);
        return nullptr;
    }
    return xlator;
}

bool Session::bindManager(qxerr::Status& status) {
    managerLibrary_ = qxdynlib::load(kManagerLibraryName, RTLD_NOW, status);
    bindSymbol(managerLibrary_, "qxxlatormgr_createSession", createManagerSession_, status);
    bindSymbol(managerLibrary_, "qxxlatormgr_destroySession", destroyManagerSession_, status);
    bindSymbol(managerLibrary_, "qxxlatormgr_createXlator", createManagerXlator_, status);
    bindSymbol(managerLibrary_, "qxxlatormgr_destroyXlator", destroyManagerXlator_, status);
    // One check covers the load and all four lookups, and it comes before the first call through a
    // bound pointer.
    if (status.isError())
        return false;
    managerSession_ = createManagerSession_(&status);
    // A null session without an error also counts as failure; the caller then raises the error
    // itself.
    return !status.isError() && managerSession_;
}

// Also cleans up after a partial binding. The session is closed before the library that holds its
// code is unloaded, and the cleared members make a second call harmless.
void Session::unbindManager() {
    if (managerSession_)
        destroyManagerSession_(managerSession_);
    managerSession_ = nullptr;
    if (managerLibrary_)
        qxdynlib::unload(managerLibrary_);
    managerLibrary_ = nullptr;
}

Xlator* Session::createFromManager(const char* name, qxerr::Status& status) {
    if (!managerSession_) {
        // An earlier binding failure is answered from the stored status, without loading the
        // library again.
        if (managerStatus_.isError()) {
            qxerr::Status::mergeCopy(status, managerStatus_);
            return nullptr;
        }
        if (!bindManager(status)) {
            unbindManager();
            if (!status.isError())
                raiseUnsupported(status, "translator manager gave no session", name);
            // The caller passes in a status without an error, so what is stored here is the
            // failure of this binding alone.
            qxerr::Status::mergeCopy(managerStatus_, status);
            return nullptr;
        }
    }
    Xlator* xlator = createManagerXlator_(managerSession_, name, &status, nullptr);
    if (status.isError())
        return nullptr;
    if (!xlator) {
        raiseUnsupported(status, "translator manager has no such xlator", name);
        return nullptr;
    }
    if (!append(name, xlator, exportedPolicy_, status)) {
        destroyManagerXlator_(managerSession_, xlator);
        return nullptr;
    }
    return xlator;
}

// The session keeps ownership of the result, which stays valid until the session is destroyed.
Xlator* Session::findTranslator(const char* name, qxerr::Status& status) {
    if (status.isError())
        return nullptr;
    if (Xlator* listed = findListed(name))
        return listed;
    bool registered = false;
    Xlator* xlator = createRegistered(name, status, registered);
    // A registered name never falls through to the manager, not even when its creation failed.
    return registered ? xlator : createFromManager(name, status);
}

// The allocator and its context are passed on untouched, and the translator's result is returned
// as it is.
char* Session::getStaticDesc(std::int32_t code, const char* xlatorName, std::uint32_t language,
                             AllocateText allocate, void* context, qxerr::Status& status) {
    Xlator* xlator = findTranslator(xlatorName, status);
    if (!xlator)
        return nullptr;
    if (!xlator->getStaticDesc) {
        raiseUnsupported(status, "xlator doesn't support getStaticDesc", xlatorName);
        return nullptr;
    }
    return xlator->getStaticDesc(xlator, code, language, allocate, context, &status);
}

char* Session::getDynamicDesc(const char* detailJson, std::uint32_t language, const char* format,
                              AllocateText allocate, void* context, qxerr::Status& status) {
    // Checked here as well as in findTranslator, because the name is read from the JSON, and an
    // error may be raised, before that call.
    if (status.isError())
        return nullptr;
    std::size_t length = 0;
    const char* rawName =
        qxerr::json::getString(qxerr::json::findMember(detailJson, "translator"), nullptr, &length, nullptr);
    // An empty name is treated like a missing one.
    if (!rawName || length == 0) {
        if (raise(status, qxerr::catalogue::qxapalerr_resourceNotFound.code,
                  QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_resourceNotFound)))
            qxdynlib::DebugSection(status)
                .openObject(kXlatorDebug)
                .addString("debug", "could not find translator key in json")
                .addString("json", detailJson)
                .closeObject();
        return nullptr;
    }
    // The name in the JSON is delimited by its length, while the lookup takes a null-terminated
    // string, hence the copy.
    std::string name;
    try {
        name.assign(rawName, length);
    } catch (const std::bad_alloc&) {
        if (raise(status, qxerr::catalogue::qxapalerr_invalidParameter.code,
                  QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_invalidParameter)))
            qxdynlib::DebugSection(status)
                .openObject(kXlatorDebug)
                .addString("debug", "failed to allocate xlatorName")
                .closeObject();
        return nullptr;
    }
    Xlator* xlator = findTranslator(name.c_str(), status);
    if (!xlator)
        return nullptr;
    if (!xlator->getDynamicDesc) {
        raiseUnsupported(status, "xlator doesn't support getDynamicDesc", name.c_str());
        return nullptr;
    }
    return xlator->getDynamicDesc(xlator, detailJson, language, format, allocate, context, &status);
}

void DestroySession::operator()(Session* session) const {
    destroySession(session);
}

SessionPtr createSession(qxerr::Status& status) {
    if (status.isError())
        return nullptr;
    try {
        // Covers both the allocation of the object and the reservation made in its constructor.
        return SessionPtr(new Session);
    } catch (const std::bad_alloc&) {
        if (raise(status, qxerr::catalogue::qxapalerr_memoryFull.code,
                  QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_memoryFull)))
            qxdynlib::DebugSection(status)
                .openObject(kXlatorDebug)
                .addString("debug", "failed to allocate Session memory")
                .closeObject();
        return nullptr;
    }
}

// A null session is allowed, since delete ignores it.
void destroySession(Session* session) {
    delete session;
}

}  // namespace qxxlator
