/*
 * Carries the synchronisation library's callbacks into the driver session, with guardedCallback as
 * the common gate between the library's status and the session's exceptions. Attribute calls first
 * translate the library's plain C values (signed id, possibly null channel and text) into what the
 * registry expects, then look the attribute up by type, id and channel. Most typed setters and
 * getters are generated from macro lists, so a change to their pattern belongs in the two macros.
 * The remaining classes forward single operations to the session and hold no state beyond their
 * pointers.
 */
#include "session/LockstepCallbacks.h"

#include <exception>
#include <string>

#include "foundation/qxapal/PlatformCodes.h"
#include "frameworks/atat/session/TranslateException.h"
#include "session/AttributeStrings.h"
#include "session/QXFgenSession.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// A null status counts as an error, so a body run by guardedCallback can dereference the status
// without a check of its own.
bool holdsError(const qxerr::Status* status) {
    return !status || status->isError();
}

// Runs body unless the status already holds an error; a standard exception becomes the status.
template <typename Body>
void guardedCallback(qxerr::Status* status, Body&& body) {
    if (holdsError(status))
        return;
    try {
        body();
    } catch (const std::exception&) {
        // The call gets the status but not the exception, so it has to stay inside the handler,
        // where the exception is still the current one.
        atat::translateException(*status);
    }
}

// A null channel becomes the empty name, as the lookups build on a valid text.
const char* nameOf(const char* channel) {
    return channel ? channel : "";
}

// The registry takes unsigned ids; the bits are kept, so -1 becomes 4294967295.
std::uint32_t idOf(std::int32_t id) {
    return static_cast<std::uint32_t>(id);
}

// The registry's value type for a value as the library passes it: a text is a std::string, and a null
// text the empty one.
template <typename T>
struct RegistryTypeOf {
    using type = T;
};
template <>
struct RegistryTypeOf<const char*> {
    using type = std::string;
};
template <typename T>
using RegistryType = typename RegistryTypeOf<T>::type;

// For a const char* both overloads match equally well and the non-template one wins, so texts are
// turned into std::string while other types pass through by reference.
template <typename T>
const T& registryValue(const T& value) {
    return value;
}
std::string registryValue(const char* value) {
    return value ? value : "";
}

}  // namespace

// T must be the registry's type, not the library's: a text arrives here as std::string, since the
// lookup is made by T.
template <typename T>
void LockstepAttributeController::set(const char* channel, std::int32_t id, const T& value,
                                      qxerr::Status* status) {
    guardedCallback(status, [&] {
        findPublicAPIAttribute<T>(session_->attributeRegistry(), idOf(id), nameOf(channel)).set(value);
    });
}

// Has no guard of its own: exceptions pass to the caller, which must run it inside
// guardedCallback. The refresh has to precede the read, or a computed attribute could give an
// outdated text.
std::string LockstepAttributeController::textOf(const char* channel, std::int32_t id) {
    session_->refreshComputedAttribute(idOf(id), nameOf(channel));
    return findPublicAPIAttribute<std::string>(session_->attributeRegistry(), idOf(id), nameOf(channel))
        .get();
}

void LockstepAttributeController::hasAttribute(const char* channel, std::int32_t id, bool* exists,
                                               qxerr::Status* status) {
    // guardedCallback would skip its body here and leave *exists unwritten, so the answer false is
    // stored first.
    if (holdsError(status)) {
        *exists = false;
        return;
    }
    guardedCallback(status, [&] { *exists = session_->hasAttribute(id, nameOf(channel)); });
}

// The string made by registryValue is a temporary that lives until set returns, which is long
// enough because set finishes its work before returning.
#define LOCKSTEP_SETTER(operation, entry, Type)                                                   \
    void LockstepAttributeController::operation(const char* channel, std::int32_t id, Type value, \
                                                qxerr::Status* status) {                          \
        set<RegistryType<Type>>(channel, id, registryValue(value), status);                       \
    }
AJEL_ATTRIBUTE_SETTERS(LOCKSTEP_SETTER)
#undef LOCKSTEP_SETTER

void LockstepAttributeController::setAttributeViStringArray(const char* channel, std::int32_t id,
                                                            const char* const* values, std::size_t count,
                                                            qxerr::Status* status) {
    // The outer guard is there for joinAttributeStrings, which runs before set is entered; set
    // then guards the registry access itself and leaves its failure in the same status.
    guardedCallback(status,
                    [&] { set<std::string>(channel, id, joinAttributeStrings(values, count), status); });
}

// *value is assigned last, so it keeps its earlier content when the status already held an error
// or when the refresh or the read throws.
#define LOCKSTEP_GETTER(operation, entry, Type)                                                          \
    void LockstepAttributeController::operation(const char* channel, std::int32_t id, Type* value,       \
                                                qxerr::Status* status) {                                 \
        guardedCallback(status, [&] {                                                                    \
            session_->refreshComputedAttribute(idOf(id), nameOf(channel));                               \
            *value = findPublicAPIAttribute<RegistryType<Type>>(session_->attributeRegistry(), idOf(id), \
                                                                nameOf(channel))                         \
                         .get();                                                                         \
        });                                                                                              \
    }
AJEL_ATTRIBUTE_GETTERS(LOCKSTEP_GETTER)
#undef LOCKSTEP_GETTER

void LockstepAttributeController::getAttributeViString(const char* channel, std::int32_t id, void* context,
                                                       ajelch::AJELTextCallback callback,
                                                       qxerr::Status* status) {
    guardedCallback(status, [&] {
        // The local copy keeps the characters alive during the callback; the pointer is invalid
        // once this body ends, so the receiver must copy what it wants to keep.
        const std::string text = textOf(channel, id);
        callback(context, text.data(), text.size(), ajelch::libraryStatus(*status));
    });
}

void LockstepAttributeController::getAttributeViStringArray(const char* channel, std::int32_t id,
                                                            void* context, ajelch::AJELListCallback callback,
                                                            qxerr::Status* status) {
    // The temporary text lives until deliverStringList returns.
    guardedCallback(status, [&] { deliverStringList(textOf(channel, id), context, callback); });
}

void LockstepAttributeController::setAttribute64(const char* channel, std::int32_t id, std::uint64_t value,
                                                 qxerr::Status* status) {
    setAttributeViUInt64(channel, id, value, status);
}

void LockstepAttributeController::getAttribute64(const char* channel, std::int32_t id, std::uint64_t* value,
                                                 qxerr::Status* status) {
    getAttributeViUInt64(channel, id, value, status);
}

// The first argument is ignored; just the 32-bit value reaches the session.
void LockstepAdjustment::adjustLockstepDelay(std::uint64_t, std::uint32_t value, qxerr::Status* status) {
    guardedCallback(status, [&] { session_->adjustLockstepDelay(value); });
}

void LockstepAdjustment::adjustSampleClockDelay(double delay, double, qxerr::Status* status) {
    guardedCallback(status, [&] { session_->computeSampleClockDelay(delay); });
}

void LockstepAdjustment::reservedAdjustment1(double, double, qxerr::Status* status) {
    reservedAdjustment2(status);
}

// Bypasses guardedCallback, so the code is also offered to a status that already holds an error,
// and setCode decides how the two combine.
void LockstepAdjustment::reservedAdjustment2(qxerr::Status* status) {
    if (status)
        qxerr::Status::setCode(*status, static_cast<std::int32_t>(nQXAPAL000::kErrorSoftwareFault));
}

void LockstepController::initiate(qxerr::Status* status) {
    guardedCallback(status, [&] { session_->initiate(); });
}

void LockstepController::commit(qxerr::Status* status) {
    guardedCallback(status, [&] { session_->commit(); });
}

// done starts as false and is assigned only after the query succeeds, so a skipped or failed query
// answers false.
bool LockstepController::isDone(qxerr::Status* status) {
    bool done = false;
    guardedCallback(status, [&] { done = session_->isHardwareDone(); });
    return done;
}

void LockstepDriverClient::lockstepStep1(std::uint32_t, qxerr::Status* status) {
    guardedCallback(status, [&] { session_->lockstepStep1(); });
}

void LockstepDriverClient::lockstepStep2(std::uint32_t, qxerr::Status* status) {
    guardedCallback(status, [&] { session_->lockstepStep2(); });
}

void LockstepDriverClient::lockstepStep3(std::uint32_t, qxerr::Status* status) {
    guardedCallback(status, [&] { session_->lockstepStep3(); });
}

// Leaves the status untouched, so even a null one is accepted.
void LockstepDriverClient::lockstepStep4(std::uint32_t, qxerr::Status*) {}

double LockstepDriverClient::reportLockstepTime(qxajel_Word, qxajel_Word, qxajel_Word,
                                                qxerr::Status* status) {
    double time = 0.0;
    guardedCallback(status, [&] {
        // The measurement must come first because the delay is added to its result: a measured 1.5
        // with a committed delay of 0.25 returns 1.75.
        session_->measureLockstepTime(time);
        time += session_->getLockstepCommittedDelay()->seconds;
    });
    return time;
}

}  // namespace qxVelmarQXFgenPlugin
