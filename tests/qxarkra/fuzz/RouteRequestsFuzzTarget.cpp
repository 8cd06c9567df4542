/*
 * Turns one input into a route calculation and aborts the process when the outcome breaks a rule,
 * which a fuzzer reports as a crash. The three texts are taken off the front of the input in turn,
 * and the calculation runs on a session shared by the whole run.
 */
#include "tests/qxarkra/fuzz/RouteRequestsFuzzTarget.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/json/JsonReader.h"
#include "qxarkra/ARKRoutingAdaptor.h"
#include "tests/qxarkra/RoutingServiceHarness.h"
#include "tests/support/RaisedException.h"

namespace qxtest {
namespace {

// One board and one session serve every input of the run.
struct RouteRequestFixture {
    qxarkra::testing::SimulatedRoutingBoard board;
    // Declared after the board, so the session opens on an existing board and is closed before the
    // board goes.
    qxark::ARKRoutingAdaptorSession session{board.path.c_str(), &qxarkra::testing::Reallocation::reallocate,
                                            nullptr, nullptr};
};

RouteRequestFixture& fixture() {
    static RouteRequestFixture shared;
    return shared;
}

std::string takeLine(std::string_view& input, const char* missing) {
    if (input.empty())
        return missing;
    const std::size_t end = input.find('\n');
    std::string line(input.substr(0, end));
    // Without a newline the rest is the line and the input ends up empty. A blank line stays an
    // empty text and does not become the default.
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    return line;
}

bool isRouteList(const char* text) {
    qxerr::json::ValueDescriptor value;
    const char* after = qxerr::json::parseValue(text, &value);
    return after && *after == '\0' && value.kind == qxerr::json::ValueKind::kArray;
}

}  // namespace

bool calculateRouteOf(std::string_view input) {
    const std::string seeds = takeLine(input, "[]");
    const std::string destinations = takeLine(input, "[]");
    const std::string modifiers = takeLine(input, "{}");
    qxarkra::testing::CallerText routes;
    const Raised failure = raisedBy([&] {
        fixture().session.calculateRoute(seeds.c_str(), destinations.c_str(), modifiers.c_str(),
                                         routes.out());
    });
    if (failure.raised) {
        // A refusal needs a negative code, and text it leaves behind must still be a whole JSON
        // array.
        if (failure.code >= 0 || (routes.text && !isRouteList(routes.text)))
            std::abort();
        return false;
    }
    if (!routes.text || !isRouteList(routes.text))
        std::abort();
    return true;
}

}  // namespace qxtest
