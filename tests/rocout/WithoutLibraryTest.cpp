/*
 * Runs the routing code where the routing library cannot be loaded. Nothing fails at construction;
 * the stored load failure is raised when an operation needs the library. Work that needs no
 * library, such as releasing when no route exists, still goes through quietly.
 */
#include <dlfcn.h>

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/qxdynlib/AutoLib.h"
#include "rocout/RoCoLib.h"
#include "rocout/RoCoSession.h"
#include "rocout/RouteSetting.h"
#include "tests/rocout/RoutingTestSupport.h"

namespace rocout {
namespace {

using test::raisedBy;
using ::testing::HasSubstr;

constexpr std::int32_t kLoadFailure = -52005;

TEST(RoutingWithoutLibrary, TheBindingLeavesEveryEntryUnbound) {
    qxerr::Status status;
    qxdynlib::AutoLibWithInterface<qxrocoapi::dynlib::RoCoLib> library(QXROCOAPI_LIBRARY_NAME,
                                                                       RTLD_NOW | RTLD_GLOBAL, status);
    EXPECT_EQ(test::boundEntryCount(library.table()), 0);
    EXPECT_EQ(status.code, kLoadFailure);
}

TEST(RoutingWithoutLibrary, EveryOperationRaisesTheLoaderFailure) {
    // Constructing the session raises nothing. All the operations below share it, so the failure
    // has to be raised each time and not just at the first use.
    RoCoSession session;
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"validateTerminalURI", [&] { session.validateTerminalURI("PFI0"); }},
        {"calculateRoute", [&] { session.calculateRoute("/Dev1/PFI0", "/Dev1/PFI1", nullptr); }},
        {"RouteAttributes_new", [&] { session.RouteAttributes_new(); }},
        {"initiateDeviceReset", [&] { session.initiateDeviceReset("Dev1"); }},
        {"completeDeviceReset", [&] { session.completeDeviceReset("Dev1"); }},
        // Forwarded calls too: their entries are null, and calling them would crash.
        {"TerminalContainer_begin", [&] { session.TerminalContainer_begin(nullptr); }},
        {"RouteAttributes_destroy", [&] { session.RouteAttributes_destroy(nullptr); }},
    };
    for (const auto& [name, operation] : operations) {
        const test::Raised raised = raisedBy(operation);
        EXPECT_EQ(raised.code, kLoadFailure) << name;
        EXPECT_THAT(raised.detail, HasSubstr(R"("qxdynlib_debug":{"debug":"failed to qxdynlib_load library",)"
                                             R"("path":"libqxrocoapi.so.1"})"))
            << name;
        // The loader's own message varies by system, so only the start of this part of the detail
        // is compared.
        EXPECT_THAT(raised.detail, HasSubstr(R"("internal_error":{"api":"dlerror")")) << name;
    }
}

TEST(RoutingWithoutLibrary, ReleasingDoesNothingAndProgrammingRaises) {
    RoCoSession session;
    RouteSetting setting(session, "Dev1");
    setting.setSource("PFI0");
    setting.setDestinations("PFI1");
    // The setting has no routes yet, so there is nothing to release and the library is not needed.
    // Programming has to make a route and so meets the failure.
    EXPECT_FALSE(raisedBy([&] { setting.releaseStaleRoutes(); }).raised);
    EXPECT_FALSE(raisedBy([&] { setting.releaseAllRoutes(); }).raised);
    EXPECT_EQ(raisedBy([&] { setting.programRoutes(); }).code, kLoadFailure);
}

TEST(RoutingWithoutLibrary, TheLoadFailureIsRaisedAlsoDuringUnwinding) {
    RoCoSession session;
    // Starts as false, so it turns true only if the destructor ran and saw the load failure's
    // code.
    bool raisedInCleanup = false;
    struct Cleanup {
        RoCoSession& session;
        bool& raised;
        ~Cleanup() {
            // Unlike an error from a library call, which the session drops during unwinding, the
            // load failure is raised here too. It must be caught inside the destructor: an
            // exception leaving it would end the program.
            raised = raisedBy([&] { session.destroyRoute(1); }).code == kLoadFailure;
        }
    };
    try {
        Cleanup cleanup{session, raisedInCleanup};
        throw std::runtime_error("unwinding");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(raisedInCleanup);
}

}  // namespace
}  // namespace rocout
