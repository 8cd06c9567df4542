/*
 * Exercises the C entry points of the routing library, while the control namespace sets its
 * terminals and faults and reads back route states, open objects and logged calls. The fixture
 * sets up the library, then a status, then a session, and its tests pass the last two to the
 * calls. A status carries the code and the detail text of a failure, so tests that expect failures
 * give each failing call a fresh one.
 */
#include <dlfcn.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/qxrocoapi/qxrocoapi.h"
#include "platform/qxrocoapi/testing/QxRocoApiTesting.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace control = qxrocoapi::testing;

// A status as callers pass it: its detail grows through its own callback.
struct CallerStatus : qxrocoapi_Status {
    // There is no buffer at first, so the library has to call grow before it can store a detail
    // text.
    CallerStatus() : qxrocoapi_Status{0, 0, &grow, nullptr} {}
    // Pairs with the realloc in grow; freeing null is harmless when no text was written.
    ~CallerStatus() { std::free(detail); }
    // A copy would hold the same detail pointer and free it a second time.
    CallerStatus(const CallerStatus&) = delete;
    CallerStatus& operator=(const CallerStatus&) = delete;

    // Realloc of a null pointer acts as malloc, which covers the first growth. When it fails the
    // old block stays valid, so detail and capacity keep their values and only the return value
    // tells of it.
    static bool grow(qxrocoapi_Status* status, int32_t capacity) {
        auto* buffer = static_cast<char*>(std::realloc(status->detail, static_cast<std::size_t>(capacity)));
        if (!buffer)
            return false;
        status->detail = buffer;
        status->capacity = static_cast<uint32_t>(capacity);
        return true;
    }
    std::string text() const { return detail ? detail : ""; }
};

// Members are built in the order written and destroyed in reverse: the terminal table must be in
// place and the status ready before createSession is called with it.
class RoutingLibraryTest : public ::testing::Test {
protected:
    control::ScopedRoutingLibrary library{{"PFI0", "PFI1", "PXI_Trig0"}};
    CallerStatus status;
    qxrocoapi_Session session = qxrocoapi_createSession(&status);
};

TEST(RoutingLibraryExports, EveryEntryIsFoundByNameInTheLoadedLibrary) {
    // RTLD_NOLOAD gives a handle only for a library that is already loaded, so the check covers
    // the one this program runs with and does not bring in another.
    void* handle = ::dlopen(QXROCOAPI_LIBRARY_NAME, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    std::vector<std::string> missing;
// Only the name is used: showRoute, for example, is looked up as qxrocoapi_showRoute. The other
// parameters are there because the entry list passes them.
#define QXROCOAPI_CHECK_EXPORT(name, Result, parameters, arguments, use) \
    if (!::dlsym(handle, "qxrocoapi_" #name))                            \
        missing.push_back(#name);
    QXROCOAPI_ENTRY_POINTS(QXROCOAPI_CHECK_EXPORT)
#undef QXROCOAPI_CHECK_EXPORT
    ::dlclose(handle);
    // The message is evaluated only on failure, so front() is not reached with an empty list.
    EXPECT_TRUE(missing.empty()) << missing.front();
}

TEST_F(RoutingLibraryTest, TerminalsAreDeviceAndTableNameAndCompareWithoutCase) {
    struct Case {
        const char* uri;
        bool valid;
    };
    // A valid terminal is a slash, a device name, a slash and a name from the table. Dev1 and dev2
    // both pass although the table names no device, while an empty device does not.
    for (const Case& c : {Case{"/Dev1/PFI0", true}, Case{"/dev2/pfi1", true}, Case{"/Dev1/PXI_TRIG0", true},
                          Case{"PFI0", false}, Case{"/Dev1/PFI9", false}, Case{"/Dev1/", false},
                          Case{"//PFI0", false}, Case{"/Dev1", false}, Case{"", false}}) {
        EXPECT_EQ(qxrocoapi_validateTerminalURI(session, c.uri, &status), c.valid) << c.uri;
    }
    EXPECT_TRUE(qxrocoapi_areTerminalURIsEqual(session, "/Dev1/PFI0", "/dev1/pfi0", &status));
    EXPECT_FALSE(qxrocoapi_areTerminalURIsEqual(session, "/Dev1/PFI0", "/Dev1/PFI1", &status));
    // The six invalid terminals above were answered with false and left no error in the status.
    EXPECT_EQ(status.code, 0);
}

TEST_F(RoutingLibraryTest, RoutesGetIncreasingIdentifiersAndStepThroughTheirStates) {
    const qxrocoapi_RouteId first = qxrocoapi_calculateRoute(session, "/D/PFI0", "/D/PFI1", nullptr, &status);
    const qxrocoapi_RouteId second =
        qxrocoapi_calculateRoute(session, "/D/PFI1", "/D/PFI0", nullptr, &status);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    // A route has to be reserved before it is programmed and is taken back in the reverse order;
    // the misuse test shows that skipping the reservation is refused.
    qxrocoapi_reserveRoute(session, first, &status);
    qxrocoapi_programRoute(session, first, &status);
    EXPECT_EQ(control::routeState(first), 3);
    qxrocoapi_unprogramRoute(session, first, &status);
    qxrocoapi_unreserveRoute(session, first, &status);
    EXPECT_EQ(control::routeState(first), 1);
    qxrocoapi_destroyRoute(session, first, &status);
    // State 0 is the answer for a route that no longer exists; 1 is a calculated route and 3 a
    // programmed one.
    EXPECT_EQ(control::routeState(first), 0);
    EXPECT_EQ(status.code, 0);
}

TEST_F(RoutingLibraryTest, CalculationEndsInTheTargetStateOfItsAttributes) {
    qxrocoapi_Handle attributes = qxrocoapi_RouteAttributes_new(&status);
    // Target 2 of the attributes corresponds to state 3 of the control functions: the two number
    // the states differently. The calculation itself carries the route there, with no separate
    // reserve or program call.
    qxrocoapi_RouteAttributes_setCalculationTargetState(attributes, 2, &status);
    const qxrocoapi_RouteId route =
        qxrocoapi_calculateRoute(session, "/D/PFI0", "/D/PFI1", attributes, &status);
    EXPECT_EQ(control::routeState(route), 3);
    qxrocoapi_RouteAttributes_destroy(attributes);
    // The attributes were the one handle opened here; the route is not counted as a handle.
    EXPECT_EQ(control::openHandleCount(), 0u);
}

TEST_F(RoutingLibraryTest, MisuseIsReportedWithTheLibrarysCodes) {
    struct Case {
        const char* what;
        std::function<void(qxrocoapi_Status*)> call;
        int32_t code;
    };
    const qxrocoapi_RouteId route = qxrocoapi_calculateRoute(session, "/D/PFI0", "/D/PFI1", nullptr, &status);
    // The unknown session is the address of the status: a valid pointer, but not one that
    // createSession handed out.
    const std::vector<Case> cases = {
        {"program a calculated route", [&](auto* s) { qxrocoapi_programRoute(session, route, s); },
         qxrocoapi_ErrorRouteState},
        {"unreserve a calculated route", [&](auto* s) { qxrocoapi_unreserveRoute(session, route, s); },
         qxrocoapi_ErrorRouteState},
        {"unknown route", [&](auto* s) { qxrocoapi_reserveRoute(session, 99, s); },
         qxrocoapi_ErrorInvalidRoute},
        {"unknown session", [&](auto* s) { qxrocoapi_validateTerminalURI(&status, "/D/PFI0", s); },
         qxrocoapi_ErrorInvalidSession},
        {"invalid terminal",
         [&](auto* s) { qxrocoapi_calculateRoute(session, "PFI0", "/D/PFI1", nullptr, s); },
         qxrocoapi_ErrorInvalidTerminal},
    };
    for (const Case& c : cases) {
        // A new status for each case keeps the code or text of an earlier failure from satisfying
        // a later check.
        CallerStatus failed;
        c.call(&failed);
        EXPECT_EQ(failed.code, c.code) << c.what;
        EXPECT_THAT(failed.text(), HasSubstr("\"qxrocoapi_debug\"")) << c.what;
    }
    // The refused calls left the route as it was calculated.
    EXPECT_EQ(control::routeState(route), 1);
}

TEST_F(RoutingLibraryTest, InjectedFaultsAnswerTheirCodeForTheirCountAndDoNothingElse) {
    // The next two calls answer -7 and the third works again.
    control::failCall("createSession", -7, 2);
    for (int i = 0; i < 2; ++i) {
        CallerStatus failed;
        EXPECT_EQ(qxrocoapi_createSession(&failed), nullptr);
        EXPECT_EQ(failed.code, -7);
    }
    // The one open session is the fixture's own, so the two failed calls opened none.
    EXPECT_EQ(control::openSessionCount(), 1u);
    EXPECT_NE(qxrocoapi_createSession(&status), nullptr);
    EXPECT_EQ(status.code, 0);
}

TEST_F(RoutingLibraryTest, TheCallLogRecordsOnlyWhileItIsOn) {
    // Drops whatever the fixture's own createSession call left in the log.
    control::clearCallLog();
    const char* names[] = {"a", "b", nullptr};
    qxrocoapi_Handle container =
        qxrocoapi_getTerminalNamesAndAttributesForDevice(session, "Dev1", names, &status);
    // Switched off before the container is destroyed, so that the destroy call does not appear
    // below. The recorded texts are the device followed by the names, without the null that ends
    // the list.
    control::enableCallLog(false);
    qxrocoapi_TerminalContainer_destroy(container);
    EXPECT_THAT(control::callLog(),
                ElementsAre(control::Call{"getTerminalNamesAndAttributesForDevice", 0, {"Dev1", "a", "b"}}));
}

TEST_F(RoutingLibraryTest, TerminalContainersIterateTheDevicesTerminals) {
    // The list holds only its terminator, yet the container still yields the whole table, in table
    // order and with the device put in front.
    const char* names[] = {nullptr};
    qxrocoapi_Handle container =
        qxrocoapi_getTerminalNamesAndAttributesForDevice(session, "Dev1", names, &status);
    std::vector<std::string> terminals;
    for (qxrocoapi_Handle it = qxrocoapi_TerminalContainer_begin(container);
         !qxrocoapi_TerminalIterator_isEnd(it, 0); qxrocoapi_TerminalIterator_next(it))
        terminals.push_back(qxrocoapi_TerminalIterator_getStringAttribute(it, 0, 0, &status));
    qxrocoapi_TerminalContainer_destroy(container);
    EXPECT_THAT(terminals, ElementsAre("/Dev1/PFI0", "/Dev1/PFI1", "/Dev1/PXI_Trig0"));
    EXPECT_EQ(status.code, 0);
}

TEST_F(RoutingLibraryTest, EntriesTheDriverNeverCallsAnswerZero) {
    EXPECT_EQ(qxrocoapi_showRoute(1, 2, 3), 0u);
    EXPECT_EQ(qxrocoapi_RouteModifiers_setStringModifier(1, 2, 3, 4), 0u);
    // Entries that only answer zero are counted like the others.
    EXPECT_EQ(control::callCount("showRoute"), 1);
}

}  // namespace
