/*
 * Offers the routing model held by the process-wide RoutingLibrary as plain C functions working on
 * opaque handles and route numbers. A call runs inside `guarded`, passes `enter` for the log and
 * any injected fault, and then reaches the library method that does the work. When a fault fires,
 * the call ends with null, 0 or false before it changes any session, route or handle. A caller
 * creates a session first, calculates a route in it, and then steps that route between states 1, 2
 * and 3. Iterators and the strings read through them live only as long as their container.
 */
#include "platform/qxrocoapi/RoutingLibrary.h"
#include "platform/qxrocoapi/qxrocoapi.h"

#include <strings.h>

// Every entry point logs its call, spends an armed fault, and catches everything: nothing may leave a C
// function of the library.

using qxrocoapi::detail::report;
using qxrocoapi::detail::RoutingLibrary;
using qxrocoapi::testing::Call;

namespace {

RoutingLibrary& library() {
    return RoutingLibrary::instance();
}

// Makes a null argument loggable, since building a std::string from null is undefined. Only the
// log gets this text; the library methods receive the caller's own pointer.
std::string text(const char* value) {
    return value ? value : "(null)";
}

// False means that a fault fired and was reported, and the caller must return its empty result at
// once. With a null `status` the answer is true, and an armed fault neither fires nor is used up.
bool enter(Call call, qxrocoapi_Status* status) {
    return library().enter(std::move(call), status);
}

// On an exception the answer is a value-initialised result of the body's own type: a null handle,
// 0, false, or nothing for void. Because of noexcept, an exception thrown by `report` in the
// handler would end the process.
template <typename Body>
auto guarded(qxrocoapi_Status* status, Body body) noexcept -> decltype(body()) {
    try {
        return body();
    } catch (...) {
        report(status, qxrocoapi_ErrorInternal, "internal failure");
        return decltype(body())();
    }
}

// The route operations that only move a route between two states.
void stepRoute(const char* function, qxrocoapi_Session session, qxrocoapi_RouteId route, int from, int to,
               qxrocoapi_Status* status) {
    guarded(status, [&] {
        if (enter(Call{function, route, {}}, status))
            library().stepRoute(session, route, from, to, status);
    });
}

template <typename... Values>
void ignore(const Values&...) {}

// The list ends at a null entry, and a null list counts as empty: "Dev1" with {"a", "b", null}
// gives {"Dev1", "a", "b"}.
std::vector<std::string> deviceAndNames(const char* device, const char* const* attributeNames) {
    std::vector<std::string> texts{text(device)};
    for (const char* const* name = attributeNames; name && *name; ++name)
        texts.push_back(*name);
    return texts;
}

}  // namespace

extern "C" {

qxrocoapi_Session qxrocoapi_createSession(qxrocoapi_Status* status) {
    return guarded(status, [&]() -> qxrocoapi_Session {
        return enter(Call{"createSession", 0, {}}, status) ? library().createSession() : nullptr;
    });
}

void qxrocoapi_destroySession(qxrocoapi_Session session) {
    guarded(nullptr, [&] {
        // The answer is ignored because there is no status to report a fault in, so the session
        // goes even when a fault is armed.
        enter(Call{"destroySession", 0, {}}, nullptr);
        library().destroySession(session);
    });
}

qxrocoapi_RouteId qxrocoapi_calculateRoute(qxrocoapi_Session session, const char* source,
                                           const char* destination, qxrocoapi_Handle attributes,
                                           qxrocoapi_Status* status) {
    return guarded(status, [&]() -> qxrocoapi_RouteId {
        // Null terminals are logged as text here and rejected later by the library. Route 0 means
        // that no route was made.
        if (!enter(Call{"calculateRoute", 0, {text(source), text(destination)}}, status))
            return 0;
        return library().calculateRoute(session, source, destination, attributes, status);
    });
}

void qxrocoapi_reserveRoute(qxrocoapi_Session session, qxrocoapi_RouteId route, qxrocoapi_Status* status) {
    // Reserving and programming lead a route from state 1 to 2 to 3, and unprogramming and
    // unreserving lead it back one state at a time. A step asked for in the wrong state is
    // reported and changes nothing.
    stepRoute("reserveRoute", session, route, 1, 2, status);
}

void qxrocoapi_programRoute(qxrocoapi_Session session, qxrocoapi_RouteId route, qxrocoapi_Status* status) {
    stepRoute("programRoute", session, route, 2, 3, status);
}

void qxrocoapi_unprogramRoute(qxrocoapi_Session session, qxrocoapi_RouteId route, qxrocoapi_Status* status) {
    stepRoute("unprogramRoute", session, route, 3, 2, status);
}

void qxrocoapi_unreserveRoute(qxrocoapi_Session session, qxrocoapi_RouteId route, qxrocoapi_Status* status) {
    stepRoute("unreserveRoute", session, route, 2, 1, status);
}

void qxrocoapi_destroyRoute(qxrocoapi_Session session, qxrocoapi_RouteId route, qxrocoapi_Status* status) {
    guarded(status, [&] {
        // Works in any state, so a route in state 3 need not be unprogrammed first.
        if (enter(Call{"destroyRoute", route, {}}, status))
            library().destroyRoute(session, route, status);
    });
}

void qxrocoapi_destroyImmediateRoute(qxrocoapi_Session session, qxrocoapi_Word, qxrocoapi_Word,
                                     qxrocoapi_Status* status) {
    guarded(status, [&] {
        // No route is looked up or removed; the call needs only a known session, and the two words
        // are neither read nor logged.
        if (enter(Call{"destroyImmediateRoute", 0, {}}, status))
            library().checkSession(session, status);
    });
}

qxrocoapi_Handle qxrocoapi_getTerminalNamesAndAttributesForDevice(qxrocoapi_Session session,
                                                                  const char* device,
                                                                  const char* const* attributeNames,
                                                                  qxrocoapi_Status* status) {
    return guarded(status, [&]() -> qxrocoapi_Handle {
        // The fault comes before the session check, so an injected error hides a bad session. The
        // attribute names are logged but do not affect the container.
        if (!enter(Call{"getTerminalNamesAndAttributesForDevice", 0, deviceAndNames(device, attributeNames)},
                   status) ||
            !library().checkSession(session, status))
            return nullptr;
        return library().newContainer(device);
    });
}

void qxrocoapi_resetTerminal(qxrocoapi_Session session, const char* terminal, const char* mode,
                             qxrocoapi_Status* status) {
    guarded(status, [&] {
        if (!enter(Call{"resetTerminal", 0, {text(terminal), text(mode)}}, status) ||
            !library().checkSession(session, status))
            return;
        if (!library().isValidTerminal(terminal))
            report(status, qxrocoapi_ErrorInvalidTerminal, "invalid terminal");
    });
}

int32_t qxrocoapi_calculateResetTerminal(qxrocoapi_Session session, qxrocoapi_Word, qxrocoapi_Word,
                                         qxrocoapi_Status* status) {
    return guarded(status, [&]() -> int32_t {
        if (enter(Call{"calculateResetTerminal", 0, {}}, status))
            library().checkSession(session, status);
        return 0;
    });
}

bool qxrocoapi_validateTerminalURI(qxrocoapi_Session session, const char* terminal,
                                   qxrocoapi_Status* status) {
    return guarded(status, [&] {
        // An invalid terminal answers false without an error report, unlike in resetTerminal.
        return enter(Call{"validateTerminalURI", 0, {text(terminal)}}, status) &&
               library().checkSession(session, status) && library().isValidTerminal(terminal);
    });
}

bool qxrocoapi_areTerminalURIsEqual(qxrocoapi_Session session, const char* a, const char* b,
                                    qxrocoapi_Status* status) {
    return guarded(status, [&] {
        // The null checks must precede strcasecmp, which needs two strings, so two nulls are not
        // equal. Only letter case is ignored: "/Dev1/PFI0" equals "/dev1/pfi0".
        return enter(Call{"areTerminalURIsEqual", 0, {text(a), text(b)}}, status) &&
               library().checkSession(session, status) && a && b && ::strcasecmp(a, b) == 0;
    });
}

qxrocoapi_Handle qxrocoapi_TerminalContainer_begin(qxrocoapi_Handle container) {
    return guarded(nullptr, [&] {
        enter(Call{"TerminalContainer_begin", 0, {}}, nullptr);
        // An unknown container gives a null iterator, which isEnd treats as finished, so a loop
        // over it runs zero times.
        return library().beginContainer(container);
    });
}

void qxrocoapi_TerminalIterator_next(qxrocoapi_Handle iterator) {
    guarded(nullptr, [&] {
        enter(Call{"TerminalIterator_next", 0, {}}, nullptr);
        library().advance(iterator);
    });
}

// Answers nonzero at the end; the second value is the caller's and means nothing here.
qxrocoapi_Word qxrocoapi_TerminalIterator_isEnd(qxrocoapi_Handle iterator, qxrocoapi_Word) {
    return guarded(nullptr, [&]() -> qxrocoapi_Word {
        enter(Call{"TerminalIterator_isEnd", 0, {}}, nullptr);
        return library().isEnd(iterator) ? 1 : 0;
    });
}

void qxrocoapi_TerminalContainer_destroy(qxrocoapi_Handle container) {
    guarded(nullptr, [&] {
        enter(Call{"TerminalContainer_destroy", 0, {}}, nullptr);
        library().destroyContainer(container);
    });
}

// Every attribute of a terminal in this library is its name.
const char* qxrocoapi_TerminalIterator_getStringAttribute(qxrocoapi_Handle iterator, qxrocoapi_Word,
                                                          qxrocoapi_Word, qxrocoapi_Status* status) {
    return guarded(status, [&]() -> const char* {
        if (!enter(Call{"TerminalIterator_getStringAttribute", 0, {}}, status))
            return nullptr;
        // The text belongs to the container: the caller must not free it, and must copy it to keep
        // it longer than the container.
        const std::string* name = library().terminalAt(iterator, status);
        return name ? name->c_str() : nullptr;
    });
}

int32_t qxrocoapi_TerminalIterator_getBoolAttribute(qxrocoapi_Handle iterator, qxrocoapi_Word, qxrocoapi_Word,
                                                    qxrocoapi_Status* status) {
    return guarded(status, [&]() -> int32_t {
        // Called only for the error it reports on a bad iterator; the answer is 0 either way.
        if (enter(Call{"TerminalIterator_getBoolAttribute", 0, {}}, status))
            library().terminalAt(iterator, status);
        return 0;
    });
}

qxrocoapi_Handle qxrocoapi_RouteAttributes_new(qxrocoapi_Status* status) {
    return guarded(status, [&]() -> qxrocoapi_Handle {
        return enter(Call{"RouteAttributes_new", 0, {}}, status) ? library().newAttributes() : nullptr;
    });
}

void qxrocoapi_RouteAttributes_destroy(qxrocoapi_Handle attributes) {
    guarded(nullptr, [&] {
        enter(Call{"RouteAttributes_destroy", 0, {}}, nullptr);
        library().destroyAttributes(attributes);
    });
}

void qxrocoapi_RouteAttributes_setCalculationTargetState(qxrocoapi_Handle attributes, uint32_t state,
                                                         qxrocoapi_Status* status) {
    guarded(status, [&] {
        // The state is logged in the field where route operations put the route number. It is
        // stored as given and limited only when a route is calculated.
        if (enter(Call{"RouteAttributes_setCalculationTargetState", state, {}}, status))
            library().setTargetState(attributes, state, status);
    });
}

void qxrocoapi_initiateDeviceReset(qxrocoapi_Session session, const char* device, qxrocoapi_Status* status) {
    guarded(status, [&] {
        // Neither half of a device reset touches routes or checks the device name, and neither
        // requires the other to have been called.
        if (enter(Call{"initiateDeviceReset", 0, {text(device)}}, status))
            library().checkSession(session, status);
    });
}

void qxrocoapi_completeDeviceReset(qxrocoapi_Session session, const char* device, qxrocoapi_Status* status) {
    guarded(status, [&] {
        if (enter(Call{"completeDeviceReset", 0, {text(device)}}, status))
            library().checkSession(session, status);
    });
}

// The entries the driver never calls answer 0.
#define QXROCOAPI_DEFINE_USED(name, Result, parameters, arguments)
// `arguments` must be a parenthesised list, as it follows `ignore` to form a call that marks the
// parameters as used. `Result` must accept {0}, which is null for a pointer type.
#define QXROCOAPI_DEFINE_UNUSED(name, Result, parameters, arguments) \
    Result qxrocoapi_##name parameters {                             \
        ignore arguments;                                            \
        return guarded(nullptr, [] {                                 \
            enter(Call{#name, 0, {}}, nullptr);                      \
            return Result{0};                                        \
        });                                                          \
    }
// `use` must be USED or UNUSED, as it is pasted into a macro name. USED expands to nothing, so
// such an entry needs its function written out above.
#define QXROCOAPI_DEFINE(name, Result, parameters, arguments, use) \
    QXROCOAPI_DEFINE_##use(name, Result, parameters, arguments)
QXROCOAPI_ENTRY_POINTS(QXROCOAPI_DEFINE)

}  // extern "C"
