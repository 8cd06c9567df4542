#pragma once

// Test control of the routing library stand-in (libqxrocoapi.so.1). Only tests include this header.
//
// Terminal names are valid as "/<device>/<name>" with any device and a name from the table that tests
// set (compared without regard to case); the table is empty until set. Routes get identifiers 1, 2, ...
// in order and move calculated (1) -> reserved (2) -> programmed (3) and back one step at a time; a
// calculation leaves the route in the target state of its route attributes (the library's numbering:
// 0 calculated, 1 reserved, 2 programmed), calculated without attributes. All
// functions are thread-safe; tests call `reset` first.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/qxrocoapi/qxrocoapi.h"

namespace qxrocoapi::testing {

// One call as it arrived: the entry point without its prefix, its route identifier (0 where it has
// none) and its texts in argument order (for getTerminalNamesAndAttributesForDevice: the device, then
// the attribute names up to the null pointer).
struct Call {
    std::string function;
    qxrocoapi_RouteId route = 0;
    std::vector<std::string> texts;

    friend bool operator==(const Call&, const Call&) = default;
};

// Forgets sessions, routes, handles, terminals, faults and the call log; the log is turned off.
QXROCOAPI_EXPORT void reset();
QXROCOAPI_EXPORT void setTerminalNames(const std::vector<std::string>& names);

// The next `times` calls of `function` (without its prefix) that take a status answer `code` in it and
// do nothing else; a negative `times` arms the fault until reset.
QXROCOAPI_EXPORT void failCall(const std::string& function, std::int32_t code, int times = 1);

// Logging is off until enabled; the log keeps every call made while it is on.
QXROCOAPI_EXPORT void enableCallLog(bool enabled);
QXROCOAPI_EXPORT std::vector<Call> callLog();
QXROCOAPI_EXPORT std::vector<std::string> callNames();
QXROCOAPI_EXPORT int callCount(const std::string& function);
QXROCOAPI_EXPORT void clearCallLog();

// 0 for a route that does not exist (never made, or destroyed).
QXROCOAPI_EXPORT int routeState(qxrocoapi_RouteId route);
QXROCOAPI_EXPORT std::size_t openSessionCount();
// Route attributes and terminal containers that exist now.
QXROCOAPI_EXPORT std::size_t openHandleCount();

// Resets the stand-in and turns the call log on when it begins; resets it when it ends.
class ScopedRoutingLibrary {
public:
    explicit ScopedRoutingLibrary(const std::vector<std::string>& terminalNames = {}) {
        reset();
        setTerminalNames(terminalNames);
        enableCallLog(true);
    }
    ~ScopedRoutingLibrary() { reset(); }
    ScopedRoutingLibrary(const ScopedRoutingLibrary&) = delete;
    ScopedRoutingLibrary& operator=(const ScopedRoutingLibrary&) = delete;
};

}  // namespace qxrocoapi::testing
