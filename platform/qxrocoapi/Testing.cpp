/*
 * Forwards the test controls to the one process-wide RoutingLibrary, so they act on the same state
 * as the C entry points. Two queries are worked out here instead: callNames takes a copy of the
 * log and callCount counts within it.
 */
#include "platform/qxrocoapi/RoutingLibrary.h"
#include "platform/qxrocoapi/testing/QxRocoApiTesting.h"

#include <algorithm>

namespace qxrocoapi::testing {
namespace {

detail::RoutingLibrary& library() {
    return detail::RoutingLibrary::instance();
}

}  // namespace

void reset() {
    library().reset();
}
void setTerminalNames(const std::vector<std::string>& names) {
    library().setTerminalNames(names);
}
void failCall(const std::string& function, std::int32_t code, int times) {
    library().failCall(function, code, times);
}
void enableCallLog(bool enabled) {
    library().enableCallLog(enabled);
}
std::vector<Call> callLog() {
    return library().callLog();
}
void clearCallLog() {
    library().clearCallLog();
}

std::vector<std::string> callNames() {
    std::vector<std::string> names;
    for (const Call& call : callLog())
        names.push_back(call.function);
    return names;
}

// The match is exact and case-sensitive: after reserveRoute, programRoute, reserveRoute, the count
// for "reserveRoute" is 2 and for "ReserveRoute" 0.
int callCount(const std::string& function) {
    const std::vector<std::string> names = callNames();
    return static_cast<int>(std::count(names.begin(), names.end(), function));
}

int routeState(qxrocoapi_RouteId route) {
    return library().routeState(route);
}
std::size_t openSessionCount() {
    return library().openSessionCount();
}
std::size_t openHandleCount() {
    return library().openHandleCount();
}

}  // namespace qxrocoapi::testing
