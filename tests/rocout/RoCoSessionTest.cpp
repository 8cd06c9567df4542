/*
 * Drives RoCoSession against a test library that records its calls, then reads back the call log,
 * the open sessions and the open handles. The library session is created lazily, so a log usually
 * starts with createSession at the first operation that needs it. Device resets run on a second
 * library session of their own. Library errors come back as raised codes, except while another
 * exception is unwinding the stack.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/constants/TerminalNames.h"
#include "platform/qxrocoapi/testing/QxRocoApiTesting.h"
#include "rocout/RoCoSession.h"
#include "tests/rocout/RoutingTestSupport.h"

namespace rocout {
namespace {

using test::raisedBy;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace library = qxrocoapi::testing;

class RoCoSessionTest : public ::testing::Test {
protected:
    // Declared before the session because members are destroyed in reverse order: the session must
    // end while the test library is still installed.
    library::ScopedRoutingLibrary routingLibrary{qxVelmarQXFgenPlugin::kTerminalNames};
    RoCoSession session;
};

TEST_F(RoCoSessionTest, TheLibrarySessionIsCreatedOnceOnFirstNeed) {
    EXPECT_TRUE(library::callLog().empty());
    // No route has been calculated, so number 7 is refused. The failure must not cost the session:
    // the second call reuses the one already created.
    EXPECT_TRUE(raisedBy([&] { session.reserveRoute(7); }).raised);
    EXPECT_TRUE(raisedBy([&] { session.reserveRoute(7); }).raised);
    EXPECT_THAT(library::callNames(), ElementsAre("createSession", "reserveRoute", "reserveRoute"));
}

TEST_F(RoCoSessionTest, EachDeviceResetStartsOnANewResetSession) {
    session.initiateDeviceReset("Dev1");
    session.initiateDeviceReset("Dev1");
    // Completion runs on the session of the latest initiate. One session is open at the end
    // because the first reset session was destroyed and no ordinary operation was made.
    session.completeDeviceReset("Dev1");
    EXPECT_THAT(library::callNames(),
                ElementsAre("createSession", "initiateDeviceReset", "destroySession", "createSession",
                            "initiateDeviceReset", "completeDeviceReset"));
    EXPECT_EQ(library::openSessionCount(), 1u);
}

TEST_F(RoCoSessionTest, CompletingAResetWithoutInitiatingCreatesTheResetSession) {
    session.validateTerminalURI("/Dev1/PFI0");
    // The ordinary session opened by validateTerminalURI is not borrowed for the reset, hence a
    // second createSession and two open sessions.
    session.completeDeviceReset("Dev1");
    EXPECT_THAT(library::callNames(),
                ElementsAre("createSession", "validateTerminalURI", "createSession", "completeDeviceReset"));
    EXPECT_EQ(library::openSessionCount(), 2u);
}

TEST_F(RoCoSessionTest, EndingTheSessionDestroysBothLibrarySessions) {
    {
        RoCoSession other;
        other.validateTerminalURI("/Dev1/PFI0");
        other.initiateDeviceReset("Dev1");
        EXPECT_EQ(library::openSessionCount(), 2u);
    }
    EXPECT_EQ(library::openSessionCount(), 0u);
    // The fixture's own session is first used here, after the other has ended, and is unaffected
    // by that end.
    EXPECT_TRUE(session.validateTerminalURI("/Dev1/PFI0"));
}

TEST_F(RoCoSessionTest, TerminalNamesAreValidatedAndComparedByTheLibrary) {
    EXPECT_TRUE(session.validateTerminalURI("/Dev1/PFI0"));
    EXPECT_FALSE(session.validateTerminalURI("PFI0"));
    EXPECT_TRUE(session.areTerminalURIsEqual("/Dev1/PFI0", "/dev1/pfi0"));
    EXPECT_FALSE(session.areTerminalURIsEqual("/Dev1/PFI0", "/Dev1/PFI1"));
}

TEST_F(RoCoSessionTest, AttributeNamesReachTheLibraryAsANullTerminatedArray) {
    session.TerminalContainer_destroy(session.getTerminalNamesAndAttributesForDevice("Dev1", {}));
    session.TerminalContainer_destroy(session.getTerminalNamesAndAttributesForDevice("Dev1", {"a", "b"}));
    const std::vector<library::Call> log = library::callLog();
    // The five calls are createSession, then a get and a destroy for each request, so the two gets
    // sit at indexes 1 and 3. With no attributes only the device name is seen before the
    // terminating null.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_THAT(log[1].texts, ElementsAre("Dev1"));
    EXPECT_THAT(log[3].texts, ElementsAre("Dev1", "a", "b"));
    EXPECT_EQ(library::openHandleCount(), 0u);
}

TEST_F(RoCoSessionTest, ALibraryFailureIsRaisedWithTheLibrarysCodeAndDetail) {
    const test::Raised raised =
        raisedBy([&] { session.calculateRoute("/Dev1/Nowhere", "/Dev1/PFI0", nullptr); });
    EXPECT_EQ(raised.code, qxrocoapi_ErrorInvalidTerminal);
    EXPECT_THAT(raised.detail, HasSubstr(R"("reason":"invalid terminal")"));
}

TEST_F(RoCoSessionTest, AFailedSessionCreationIsRaisedAndTriedAgainNextTime) {
    // The set failure hits one call only, so the second validation can create the session and
    // succeed.
    library::failCall("createSession", -3);
    EXPECT_EQ(raisedBy([&] { session.validateTerminalURI("/Dev1/PFI0"); }).code, -3);
    EXPECT_TRUE(session.validateTerminalURI("/Dev1/PFI0"));
    EXPECT_EQ(library::callCount("createSession"), 2);
}

TEST_F(RoCoSessionTest, AFailureDuringUnwindingIsDropped) {
    session.validateTerminalURI("/Dev1/PFI0");
    // Starts as true so that only a destructor that ran, and saw nothing raised, can turn it to
    // false.
    bool cleanupRaised = true;
    struct Cleanup {
        RoCoSession& session;
        bool& raised;
        ~Cleanup() {
            // Route 99 does not exist, so the library refuses it. The refusal is dropped because
            // the runtime_error is still in flight; the call count below shows that the library
            // was reached all the same.
            raised = raisedBy([&] { session.destroyRoute(99); }).raised;
        }
    };
    try {
        Cleanup cleanup{session, cleanupRaised};
        throw std::runtime_error("unwinding");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(cleanupRaised);
    EXPECT_EQ(library::callCount("destroyRoute"), 1);
}

TEST_F(RoCoSessionTest, IteratorAndAttributeCallsReachTheLibrary) {
    qxrocoapi_Handle attributes = session.RouteAttributes_new();
    session.RouteAttributes_setCalculationTargetState(attributes, 2);
    const std::uint32_t route = session.calculateRoute("/Dev1/PFI0", "/Dev1/PFI1", attributes);
    session.RouteAttributes_destroy(attributes);
    // The target state asked for and the state reported are numbered differently: 2 in the
    // attributes gives 3 here. The route keeps it after its attributes are destroyed.
    EXPECT_EQ(library::routeState(route), 3);

    qxrocoapi_Handle container = session.getTerminalNamesAndAttributesForDevice("Dev1", {"name"});
    qxrocoapi_Handle iterator = session.TerminalContainer_begin(container);
    // A new iterator already stands on the first terminal, and attribute index 0 is the first name
    // requested, here "name".
    EXPECT_EQ(session.TerminalIterator_isEnd(iterator, 0), 0u);
    EXPECT_EQ(std::string(session.TerminalIterator_getStringAttribute(iterator, 0, 0)),
              "/Dev1/" + qxVelmarQXFgenPlugin::kTerminalNames.front());
    session.TerminalIterator_next(iterator);
    // The iterator needs no call of its own to end: once the container is gone, no handle is left
    // open.
    session.TerminalContainer_destroy(container);
    EXPECT_EQ(library::openHandleCount(), 0u);
}

}  // namespace
}  // namespace rocout
