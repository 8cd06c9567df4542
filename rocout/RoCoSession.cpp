/*
 * Carries each routing operation to the dynamically loaded library and turns the status it reports
 * into an exception. The constructor loads the library and keeps any failure in loadStatus_, which
 * is raised only once an operation needs the library. Operations then take one of three paths:
 * callInSession for entry points that want a session and a status, callWithStatus for those that
 * want only a status, and forward for those that want neither. The two session handles start null,
 * are filled by ensureLibrarySession and are closed by the destructor.
 */
#include "rocout/RoCoSession.h"

#include <dlfcn.h>

#include <cstddef>
#include <exception>
#include <type_traits>

#include "foundation/qxerr/Exception.h"

namespace rocout {
namespace {

// These checks carry the cast in asLibraryStatus: the library writes straight into a
// qxerr::Status, so a differing size or field offset must stop the build instead of corrupting the
// record at run time.
static_assert(sizeof(qxrocoapi_Status) == sizeof(qxerr::Status));
static_assert(offsetof(qxrocoapi_Status, code) == offsetof(qxerr::Status, code));
static_assert(offsetof(qxrocoapi_Status, capacity) == offsetof(qxerr::Status, capacity));
static_assert(offsetof(qxrocoapi_Status, reallocate) == offsetof(qxerr::Status, reallocate));
static_assert(offsetof(qxrocoapi_Status, detail) == offsetof(qxerr::Status, detail));

// The library's status record is this system's Status (same layout, same reallocation contract).
qxrocoapi_Status* asLibraryStatus(qxerr::Status& status) {
    return reinterpret_cast<qxrocoapi_Status*>(&status);
}

// A failure found while an exception propagates is dropped, so that cleanup during unwinding goes on.
void raiseUnlessUnwinding(qxerr::Status& status) {
    // Route's destructor may run during unwinding, for instance, and a second exception is not
    // wanted there. The caller of withStatus then gets the result as if the call had succeeded.
    if (status.isError() && std::uncaught_exceptions() == 0)
        qxerr::throwStatus(status);
}

// Calls `call` with a fresh status and raises the failure it reports.
template <typename Call>
auto withStatus(Call&& call) {
    qxerr::Status status;
    using Result = decltype(call(asLibraryStatus(status)));
    // A void result cannot be held in a variable, so that case needs its own branch. In the other,
    // the result is kept until the status has been checked.
    if constexpr (std::is_void_v<Result>) {
        call(asLibraryStatus(status));
        raiseUnlessUnwinding(status);
    } else {
        Result result = call(asLibraryStatus(status));
        raiseUnlessUnwinding(status);
        return result;
    }
}

}  // namespace

// Members are built in the order the header declares them, and this relies on it: loadStatus_ must
// exist before library_ reports into it, and library_ before entries_ takes the address of its
// table. RTLD_NOW makes unresolved symbols fail at loading rather than at a later call;
// RTLD_GLOBAL offers the library's symbols to libraries loaded afterwards.
RoCoSession::RoCoSession()
    : library_(QXROCOAPI_LIBRARY_NAME, RTLD_NOW | RTLD_GLOBAL, loadStatus_), entries_(&library_.table()) {}

// The body runs before the members are destroyed, so library_ is still there while the sessions
// are closed. The load status is not consulted and nothing is raised; without a bound
// destroySession there is no pointer to call through.
RoCoSession::~RoCoSession() {
    if (!entries_->destroySessionAvailable())
        return;
    for (qxrocoapi_Session* handle : {&librarySession_, &resetSession_}) {
        if (*handle)
            entries_->destroySession(*handle);
        *handle = nullptr;
    }
}

void RoCoSession::raiseLoadFailure() const {
    if (!loadStatus_.isError())
        return;
    // The failure is copied into a new exception, so loadStatus_ keeps it and the next operation
    // raises it again.
    qxerr::Exception copy;
    qxerr::Status::mergeCopy(copy.status(), loadStatus_);
    throw copy;
}

// A handle that is already set skips the load check, since it could only have been created through
// a loaded library. When creation raises, the assignment is not reached: the handle stays null and
// the next call tries again.
qxrocoapi_Session RoCoSession::ensureLibrarySession(qxrocoapi_Session& handle) {
    if (handle)
        return handle;
    raiseLoadFailure();
    handle = withStatus([&](qxrocoapi_Status* status) { return entries_->createSession(status); });
    return handle;
}

// Puts the session before the arguments and the status after them: reserveRoute(7) becomes
// reserveRoute(session, 7, status) on the table. A session that cannot be opened raises before the
// operation itself is tried.
template <typename Method, typename... Args>
auto RoCoSession::callInSession(qxrocoapi_Session& handle, Method method, Args... args) {
    qxrocoapi_Session session = ensureLibrarySession(handle);
    return withStatus(
        [&](qxrocoapi_Status* status) { return (entries_->*method)(session, args..., status); });
}

template <typename Method, typename... Args>
auto RoCoSession::callWithStatus(Method method, Args... args) {
    // No session is opened on this path, so the load check that ensureLibrarySession would make
    // has to be made here.
    raiseLoadFailure();
    return withStatus([&](qxrocoapi_Status* status) { return (entries_->*method)(args..., status); });
}

template <typename Method, typename... Args>
auto RoCoSession::forward(Method method, Args... args) {
    // With no status to read, a load failure is the only error this path itself raises.
    raiseLoadFailure();
    return (entries_->*method)(args...);
}

std::uint32_t RoCoSession::calculateRoute(const char* source, const char* destination,
                                          qxrocoapi_Handle attributes) {
    return callInSession(librarySession_, &Entries::calculateRoute, source, destination, attributes);
}

void RoCoSession::reserveRoute(std::uint32_t route) {
    callInSession(librarySession_, &Entries::reserveRoute, route);
}

void RoCoSession::programRoute(std::uint32_t route) {
    callInSession(librarySession_, &Entries::programRoute, route);
}

void RoCoSession::unprogramRoute(std::uint32_t route) {
    callInSession(librarySession_, &Entries::unprogramRoute, route);
}

void RoCoSession::unreserveRoute(std::uint32_t route) {
    callInSession(librarySession_, &Entries::unreserveRoute, route);
}

// Route's destructor comes through here too, and catches what is raised outside unwinding.
void RoCoSession::destroyRoute(std::uint32_t route) {
    callInSession(librarySession_, &Entries::destroyRoute, route);
}

void RoCoSession::resetTerminal(const char* terminal, const char* mode) {
    callInSession(librarySession_, &Entries::resetTerminal, terminal, mode);
}

std::int32_t RoCoSession::calculateResetTerminal(qxrocoapi_Word a, qxrocoapi_Word b) {
    return callInSession(librarySession_, &Entries::calculateResetTerminal, a, b);
}

void RoCoSession::destroyImmediateRoute(qxrocoapi_Word a, qxrocoapi_Word b) {
    callInSession(librarySession_, &Entries::destroyImmediateRoute, a, b);
}

void RoCoSession::initiateDeviceReset(const char* device) {
    // The old session is closed first, and its handle must be nulled: ensureLibrarySession would
    // otherwise return the destroyed session instead of opening a new one.
    if (resetSession_) {
        entries_->destroySession(resetSession_);
        resetSession_ = nullptr;
    }
    callInSession(resetSession_, &Entries::initiateDeviceReset, device);
}

// Runs in the session that initiateDeviceReset left open, and opens one if there is none. The
// session stays open afterwards, until the next initiateDeviceReset or the destructor.
void RoCoSession::completeDeviceReset(const char* device) {
    callInSession(resetSession_, &Entries::completeDeviceReset, device);
}

qxrocoapi_Handle RoCoSession::getTerminalNamesAndAttributesForDevice(const char* device,
                                                                     const std::vector<std::string>& names) {
    // The array borrows the characters of `names` and lives only until this method returns.
    std::vector<const char*> texts;
    texts.reserve(names.size() + 1);
    for (const std::string& name : names)
        texts.push_back(name.c_str());
    // The library gets no count, so a null ends the list: two names give three elements, and an
    // empty vector gives just the null.
    texts.push_back(nullptr);
    const char* const* terminated = texts.data();
    return callInSession(librarySession_, &Entries::getTerminalNamesAndAttributesForDevice, device,
                         terminated);
}

qxrocoapi_Handle RoCoSession::TerminalContainer_begin(qxrocoapi_Handle container) {
    return forward(&Entries::TerminalContainer_begin, container);
}

void RoCoSession::TerminalIterator_next(qxrocoapi_Handle iterator) {
    forward(&Entries::TerminalIterator_next, iterator);
}

qxrocoapi_Word RoCoSession::TerminalIterator_isEnd(qxrocoapi_Handle iterator, qxrocoapi_Word a) {
    return forward(&Entries::TerminalIterator_isEnd, iterator, a);
}

void RoCoSession::TerminalContainer_destroy(qxrocoapi_Handle container) {
    forward(&Entries::TerminalContainer_destroy, container);
}

// The pointer is passed on as the library returned it; the text is not copied here.
const char* RoCoSession::TerminalIterator_getStringAttribute(qxrocoapi_Handle iterator, qxrocoapi_Word a,
                                                             qxrocoapi_Word b) {
    return callWithStatus(&Entries::TerminalIterator_getStringAttribute, iterator, a, b);
}

std::int32_t RoCoSession::TerminalIterator_getBoolAttribute(qxrocoapi_Handle iterator, qxrocoapi_Word a,
                                                            qxrocoapi_Word b) {
    return callWithStatus(&Entries::TerminalIterator_getBoolAttribute, iterator, a, b);
}

qxrocoapi_Handle RoCoSession::RouteAttributes_new() {
    return callWithStatus(&Entries::RouteAttributes_new);
}

void RoCoSession::RouteAttributes_destroy(qxrocoapi_Handle attributes) {
    forward(&Entries::RouteAttributes_destroy, attributes);
}

void RoCoSession::RouteAttributes_setCalculationTargetState(qxrocoapi_Handle attributes,
                                                            std::uint32_t state) {
    callWithStatus(&Entries::RouteAttributes_setCalculationTargetState, attributes, state);
}

// Even this check needs the library session, so the first call may open one and raise the failure
// to do so.
bool RoCoSession::validateTerminalURI(const char* terminal) {
    return callInSession(librarySession_, &Entries::validateTerminalURI, terminal);
}

bool RoCoSession::areTerminalURIsEqual(const char* a, const char* b) {
    return callInSession(librarySession_, &Entries::areTerminalURIsEqual, a, b);
}

}  // namespace rocout
