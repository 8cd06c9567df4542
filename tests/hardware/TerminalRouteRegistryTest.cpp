/*
 * Checks how a channel's terminal settings turn into routes in the routing library, and how a
 * board builds qualified terminal names. applyTerminals takes the wanted terminals without calling
 * the library; applyRouteChanges then releases outdated routes and programs new ones. The tests
 * read the library's call log and clear it between steps to see one change at a time.
 */
#include "hardware/TerminalRouteRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/constants/TerminalNames.h"
#include "hardware/RoCoResources.h"
#include "platform/qxrocoapi/testing/QxRocoApiTesting.h"
#include "rocout/RoCoSession.h"
#include "tests/hardware/BoardFixture.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
namespace library = qxrocoapi::testing;

class TerminalRouteRegistryTest : public ::testing::Test {
protected:
    // The (source, destination) of every route calculated since the last look.
    static std::vector<std::vector<std::string>> takeCalculations() {
        // The texts are copied out first, because clearing drops the whole log and not just the
        // calculations.
        std::vector<std::vector<std::string>> made;
        for (const library::Call& call : library::callLog())
            if (call.function == "calculateRoute")
                made.push_back(call.texts);
        library::clearCallLog();
        return made;
    }

    // Declared before the resources, so it exists when the session is created and outlives it on
    // destruction; channel1 refers into resources and so comes last.
    library::ScopedRoutingLibrary routingLibrary{kTerminalNames};
    RoCoResources resources{"Dev1", std::make_unique<rocout::RoCoSession>(), {0, 1}};
    TerminalRouteRegistry& channel1 = resources.registry(1);
};

TEST_F(TerminalRouteRegistryTest, EachRouteHasItsFixedEndOnTheChannelOrTheBoard) {
    // A source terminal becomes the start of its route and an output terminal the end. Start
    // trigger and done event carry the channel number, as in /Dev1/1/DoneEvent; the lockstep clock
    // and the sync pulse belong to the board and carry none.
    ChannelRoutingTerminals terminals;
    terminals.startTriggerSourceTerminal = "PFI0";
    terminals.doneEventOutputTerminals = "PXI_Trig1";
    terminals.lockstepOutputTerminal = "PXI_Trig2";
    terminals.syncPulseSourceTerminal = "PFI1";
    channel1.applyTerminals(terminals);
    EXPECT_THAT(library::callLog(), IsEmpty());
    channel1.applyRouteChanges();
    EXPECT_THAT(takeCalculations(),
                UnorderedElementsAre(ElementsAre("/Dev1/PFI0", "/Dev1/1/StartTrigger"),
                                     ElementsAre("/Dev1/1/DoneEvent", "/Dev1/PXI_Trig1"),
                                     ElementsAre("/Dev1/LockstepClock", "/Dev1/PXI_Trig2"),
                                     ElementsAre("/Dev1/PFI1", "/Dev1/SyncPulseImported")));
}

TEST_F(TerminalRouteRegistryTest, EveryRouteOfAChannelIsReleasedBeforeAnyIsProgrammed) {
    ChannelRoutingTerminals terminals;
    terminals.startTriggerSourceTerminal = "PFI0";
    terminals.marker0OutputTerminals = "PXI_Trig3";
    channel1.applyTerminals(terminals);
    channel1.applyRouteChanges();
    // Drops the calls of the first programming, so the indexes below cover just the change to the
    // new terminals.
    library::clearCallLog();

    terminals.startTriggerSourceTerminal = "PFI1";
    terminals.marker0OutputTerminals = "PXI_Trig4";
    channel1.applyTerminals(terminals);
    channel1.applyRouteChanges();
    const std::vector<std::string> names = library::callNames();
    std::vector<std::size_t> releases;
    std::vector<std::size_t> programs;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (names[k] == "unprogramRoute" || names[k] == "unreserveRoute")
            releases.push_back(k);
        if (names[k] == "calculateRoute" || names[k] == "reserveRoute" || names[k] == "programRoute")
            programs.push_back(k);
    }
    // back() and front() are undefined on an empty vector, so both checks have to stop the test.
    ASSERT_FALSE(releases.empty());
    ASSERT_FALSE(programs.empty());
    // Releasing and reprogramming the start trigger before releasing the marker would fail here.
    EXPECT_LT(releases.back(), programs.front());
    EXPECT_EQ(library::callCount("unprogramRoute"), 2);
}

TEST_F(TerminalRouteRegistryTest, EmptyTerminalsReleaseWhatWasProgrammedAndProgramNothing) {
    ChannelRoutingTerminals terminals;
    terminals.startedEventOutputTerminals = "PFI0";
    channel1.applyTerminals(terminals);
    channel1.applyRouteChanges();
    library::clearCallLog();

    // Default terminals are empty, so the one programmed route is undone and nothing takes its
    // place. The counts are read before takeCalculations clears the log.
    channel1.applyTerminals(ChannelRoutingTerminals{});
    channel1.applyRouteChanges();
    EXPECT_EQ(library::callCount("unprogramRoute"), 1);
    EXPECT_EQ(library::callCount("programRoute"), 0);
    EXPECT_THAT(takeCalculations(), IsEmpty());
}

class BoardTerminalNameTest : public testing::BoardFixture {
protected:
    library::ScopedRoutingLibrary routingLibrary{kTerminalNames};
};

TEST_F(BoardTerminalNameTest, TerminalNamesAreQualifiedOnTheRoutingDevice) {
    const auto board = makeBoard(
        0, std::make_shared<RoCoResources>("Dev1", std::make_unique<rocout::RoCoSession>(), channels));
    // Surrounding blanks are trimmed before the device name is put in front.
    EXPECT_EQ(board->qualifyTerminalName("  PFI0 "), "/Dev1/PFI0");
    EXPECT_EQ(board->buildInstanceTerminalName(0, "StartedEvent"), "/Dev1/0/StartedEvent");
    EXPECT_EQ(board->qualifyChannelTerminalName(0, "Marker2Event"), "/Dev1/0/Marker2Event");

    // Without routing resources there is no device name to qualify with, and the result is an
    // empty string, not an error.
    const auto withoutRouting = makeBoard();
    EXPECT_EQ(withoutRouting->qualifyTerminalName("PFI0"), "");
    EXPECT_EQ(withoutRouting->buildInstanceTerminalName(1, "DoneEvent"), "");
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
