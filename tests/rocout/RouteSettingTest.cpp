/*
 * Tests how RouteSetting turns a source and a list of destinations into library routes. The
 * setters only record what is wanted; releaseStaleRoutes then lets go of routes no longer asked
 * for, and programRoutes makes those still lacking. A released route is kept for reuse and
 * destroyed only when it cannot be programmed again or the setting ends. The test library numbers
 * routes from 1 in the order they are calculated; in these tests state 3 is a programmed route, 1
 * a released one and 0 a destroyed one.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/constants/TerminalNames.h"
#include "platform/qxrocoapi/testing/QxRocoApiTesting.h"
#include "rocout/RoCoSession.h"
#include "rocout/RouteSetting.h"
#include "tests/rocout/RoutingTestSupport.h"

namespace rocout {
namespace {

using test::raisedBy;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace library = qxrocoapi::testing;
using Call = library::Call;

class RouteSettingTest : public ::testing::Test {
protected:
    // Makes the routes as asked and clears the log.
    void route(const std::string& source, const std::string& destinations) {
        // Release comes before programming so that a destination changing its source is given up
        // by the old route before the new one takes it.
        setting->setSource(source);
        setting->setDestinations(destinations);
        setting->releaseStaleRoutes();
        setting->programRoutes();
        library::clearCallLog();
    }
    // The (source, destination) of every calculateRoute logged.
    static std::vector<std::vector<std::string>> calculations() {
        std::vector<std::vector<std::string>> made;
        for (const Call& call : library::callLog())
            if (call.function == "calculateRoute")
                made.push_back(call.texts);
        return made;
    }

    library::ScopedRoutingLibrary routingLibrary{qxVelmarQXFgenPlugin::kTerminalNames};
    RoCoSession session;
    // Held by pointer so that a test can end the setting early, and declared last so that it is
    // destroyed while the session and library it uses still exist.
    std::unique_ptr<RouteSetting> setting = std::make_unique<RouteSetting>(session, "Dev1");
};

TEST_F(RouteSettingTest, TheSourceIsTrimmedAndQualifiedOnTheDevice) {
    setting->setSource(" PFI0 ");
    // This name already carries a device, so it must stay on Dev2 and not be moved to the
    // setting's Dev1.
    setting->setDestinations("/Dev2/PXI_Trig0");
    setting->programRoutes();
    EXPECT_THAT(calculations(), ElementsAre(ElementsAre("/Dev1/PFI0", "/Dev2/PXI_Trig0")));
}

TEST_F(RouteSettingTest, DestinationsRepeatedInAnotherCaseOrEmptyAreDropped) {
    setting->setSource("PXI_Trig0");
    // Splits into "PFI0", "pfi0", an empty item and "PFI1"; the second repeats the first apart
    // from case and the third is empty, which leaves two routes.
    setting->setDestinations("PFI0, pfi0,,PFI1");
    setting->programRoutes();
    EXPECT_THAT(calculations(), ElementsAre(ElementsAre("/Dev1/PXI_Trig0", "/Dev1/PFI0"),
                                            ElementsAre("/Dev1/PXI_Trig0", "/Dev1/PFI1")));
    // Each route gets attributes of its own. They need no library session, so createSession
    // appears only before the first calculateRoute.
    EXPECT_THAT(library::callNames(),
                ElementsAre("RouteAttributes_new", "RouteAttributes_setCalculationTargetState",
                            "createSession", "calculateRoute", "RouteAttributes_new",
                            "RouteAttributes_setCalculationTargetState", "calculateRoute"));
    EXPECT_EQ(library::routeState(1), 3);
    EXPECT_EQ(library::routeState(2), 3);
}

TEST_F(RouteSettingTest, ChangingOnlyTheCaseOfTheSourceCallsNothing) {
    route("PXI_Trig0", "PFI0");
    setting->setSource("pxi_trig0");
    setting->setDestinations("pfi0");
    setting->releaseStaleRoutes();
    setting->programRoutes();
    EXPECT_THAT(library::callLog(), IsEmpty());
}

TEST_F(RouteSettingTest, ADroppedDestinationIsReleasedAndItsTerminalReset) {
    route("PXI_Trig0", "PFI0,PFI1");
    // PFI0 is on route 1 and PFI1 on route 2. Only route 1 goes stale, and route 2 must see no
    // calls at all.
    setting->setDestinations("PFI1");
    setting->releaseStaleRoutes();
    setting->programRoutes();
    EXPECT_THAT(library::callLog(), ElementsAre(Call{"unprogramRoute", 1, {}}, Call{"unreserveRoute", 1, {}},
                                                Call{"resetTerminal", 0, {"/Dev1/PFI0", "default"}}));
    EXPECT_EQ(library::routeState(1), 1);
    EXPECT_EQ(library::routeState(2), 3);
}

TEST_F(RouteSettingTest, AnEmptySourceReleasesEverythingAndProgramsNothing) {
    route("PXI_Trig0", "PFI0,PFI1");
    // Trims to an empty source, which makes both routes stale although the destinations have not
    // changed.
    setting->setSource("  ");
    setting->releaseStaleRoutes();
    setting->programRoutes();
    EXPECT_EQ(library::callCount("unprogramRoute"), 2);
    EXPECT_EQ(library::callCount("resetTerminal"), 2);
    library::clearCallLog();
    // Routes already released are not released a second time, and their terminals are not reset
    // again.
    setting->releaseStaleRoutes();
    EXPECT_THAT(library::callLog(), IsEmpty());
}

TEST_F(RouteSettingTest, ReturningToAnEarlierSourceReprogramsItsRoutesWithoutCalculating) {
    // Route 1 joins PXI_Trig0 to PFI0 and route 2 joins PXI_Trig1 to PFI0. Going back to PXI_Trig0
    // releases route 2, then reserves and programs the kept route 1.
    route("PXI_Trig0", "PFI0");
    route("PXI_Trig1", "PFI0");
    setting->setSource("PXI_Trig0");
    setting->releaseStaleRoutes();
    setting->programRoutes();
    EXPECT_THAT(calculations(), IsEmpty());
    EXPECT_THAT(library::callLog(), ElementsAre(Call{"unprogramRoute", 2, {}}, Call{"unreserveRoute", 2, {}},
                                                Call{"resetTerminal", 0, {"/Dev1/PFI0", "default"}},
                                                Call{"reserveRoute", 1, {}}, Call{"programRoute", 1, {}}));
}

TEST_F(RouteSettingTest, ARouteThatCannotBeProgrammedAgainIsCalculatedAnew) {
    route("PXI_Trig0", "PFI0");
    route("PXI_Trig1", "PFI0");
    // Releasing makes no programRoute call, so the failure stays pending until programRoutes tries
    // the kept route 1. That route is then destroyed with its attributes and replaced by route 3.
    library::failCall("programRoute", -9);
    setting->setSource("PXI_Trig0");
    setting->releaseStaleRoutes();
    library::clearCallLog();
    setting->programRoutes();
    EXPECT_THAT(
        library::callNames(),
        ElementsAre("reserveRoute", "programRoute", "destroyRoute", "RouteAttributes_destroy",
                    "RouteAttributes_new", "RouteAttributes_setCalculationTargetState", "calculateRoute"));
    EXPECT_EQ(library::routeState(1), 0);
    EXPECT_EQ(library::routeState(3), 3);
}

TEST_F(RouteSettingTest, AFailedCalculationIsRaisedAndMadeGoodByTheNextProgramming) {
    setting->setSource("PXI_Trig0");
    setting->setDestinations("PFI0");
    library::failCall("calculateRoute", -11);
    EXPECT_EQ(raisedBy([&] { setting->programRoutes(); }).code, -11);
    // The attributes created for the failed calculation must have been destroyed, or a handle
    // would still be open.
    EXPECT_EQ(library::openHandleCount(), 0u);
    setting->programRoutes();
    EXPECT_THAT(calculations(), ElementsAre(ElementsAre("/Dev1/PXI_Trig0", "/Dev1/PFI0"),
                                            ElementsAre("/Dev1/PXI_Trig0", "/Dev1/PFI0")));
    EXPECT_EQ(library::routeState(1), 3);
}

TEST_F(RouteSettingTest, AFailedReleaseLeavesThatRouteAndReleasesTheOthers) {
    route("PXI_Trig0", "PFI0,PFI1");
    // Hits only the first unprogramRoute. Route 1 is then neither unreserved nor has its terminal
    // reset and stays in state 3, while route 2 goes through all three steps. Nothing is raised to
    // the caller.
    library::failCall("unprogramRoute", -5);
    setting->setDestinations("");
    setting->releaseStaleRoutes();
    EXPECT_THAT(library::callNames(),
                ElementsAre("unprogramRoute", "unprogramRoute", "unreserveRoute", "resetTerminal"));
    EXPECT_EQ(library::routeState(1), 3);
    EXPECT_EQ(library::routeState(2), 1);
}

TEST_F(RouteSettingTest, EndingTheSettingDestroysItsRoutesButResetsNoTerminal) {
    route("PXI_Trig0", "PFI0,PFI1");
    setting.reset();
    // The attributes live as long as their route and are destroyed right after it.
    EXPECT_THAT(library::callNames(), ElementsAre("destroyRoute", "RouteAttributes_destroy", "destroyRoute",
                                                  "RouteAttributes_destroy"));
    EXPECT_EQ(library::openHandleCount(), 0u);
}

}  // namespace
}  // namespace rocout
