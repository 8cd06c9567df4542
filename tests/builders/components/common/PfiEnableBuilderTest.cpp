/*
 * Checks how the terminal names in the channels' routing nodes decide whether PFI power is enabled
 * for device "Dev1". The builder splits each name list, asks the routing library whether an entry
 * is a PFI line, and writes the answer through a node into `settings`. The tests use a scripted
 * routing library that logs its calls and can be told to fail one. Inputs go in through
 * `setTerminals`, which also makes the builder due for the next resolve.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "builders/components/common/PfiEnableBuilder.h"
#include "builders/utilities/BuilderList.h"
#include "foundation/constants/TerminalNames.h"
#include "platform/qxrocoapi/testing/QxRocoApiTesting.h"
#include "rocout/RoCoSession.h"
#include "tests/builders/BuilderFixture.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

namespace library = qxrocoapi::testing;
using testing::ElementsAre;
using TerminalNode = midt::ReferenceNode<std::string> ChannelRoutingTerminalsNodes::*;
using Nodes = ChannelRoutingTerminalsNodes;

class PfiEnableBuilderTest : public BuilderFixture {
protected:
    PfiEnableBuilderTest() {
        builders.add(
            std::make_unique<PfiEnableBuilder>(tree, "Dev1", routing, nodes.routing, nodes.pfiPowerEnabled));
    }

    // Takes a pointer to member so that a table row can name any terminal node of a channel.
    // Writing the value is not enough: the mark is what makes the next resolve act on it.
    void setTerminals(std::size_t channel, TerminalNode field, const std::string& text) {
        auto& node = (*nodes.routing[channel]).*field;
        node.setCoerced(text);
        midt::DependencyEnabled::markResolveRequired(node);
    }

    // Member order matters here: the scripted library is installed before the session is created
    // and outlives it, and `settings` must exist before `nodes` is built from it.
    library::ScopedRoutingLibrary routingLibrary{kTerminalNames};
    rocout::RoCoSession routing;
    HardwareSettings settings{{0, 1}};
    HardwareSettingsNodes nodes{settings};
    BuilderList builders;
};

TEST_F(PfiEnableBuilderTest, NoTerminalAtAllAsksTheRoutingServiceNothing) {
    // Starting from true shows that the builder really writes false. The empty log shows that not
    // even a session is created when there is nothing to ask.
    settings.pfiPowerEnabled = true;
    EXPECT_EQ(resolveTree().code, 0);
    EXPECT_FALSE(settings.pfiPowerEnabled);
    EXPECT_TRUE(library::callLog().empty());
}

// One row: the node to fill, its text and whether power should come on; `what` labels a failure.
struct TerminalCase {
    const char* what;
    std::size_t channel;
    TerminalNode field;
    const char* terminals;
    bool enabled;
};

TEST_F(PfiEnableBuilderTest, ATerminalNamingAPfiLineOfAnyChannelEnablesThePower) {
    // Lists are split at commas, blanks around an item are trimmed and empty items are skipped.
    // The last three rows name valid PFI lines, yet in lockstep and sync pulse nodes, which do not
    // count.
    const TerminalCase cases[] = {
        {"start trigger source", 0, &Nodes::startTriggerSourceTerminal, "PFI0", true},
        {"blanks around", 1, &Nodes::scriptTrigger2SourceTerminal, " \tPFI1 ", true},
        {"empty item dropped", 1, &Nodes::marker3OutputTerminals, "PXI_Trig0,,PFI1", true},
        {"auxiliary line", 0, &Nodes::doneEventOutputTerminals, "AUX0/PFI7", true},
        {"own device qualified", 0, &Nodes::startedEventOutputTerminals, "/Dev1/PFI0", true},
        {"another device", 0, &Nodes::startTriggerOutputTerminals, "/Dev2/PFI0", false},
        {"short slash name", 1, &Nodes::readyForStartEventOutputTerminals, "/P0", false},
        {"blank item", 0, &Nodes::marker0OutputTerminals, "  ,PXI_Trig1", false},
        {"lockstep terminal", 0, &Nodes::lockstepOutputTerminal, "PFI0", false},
        {"sync pulse source", 1, &Nodes::syncPulseSourceTerminal, "PFI0", false},
        {"sync pulse output", 1, &Nodes::syncPulseOutputTerminal, "PFI1", false},
    };
    for (const TerminalCase& c : cases) {
        setTerminals(c.channel, c.field, c.terminals);
        // Runs the builder even when the case's node is not one it reads.
        setTerminals(1, &Nodes::startTriggerOutputTerminals, "");
        // Presetting the opposite of the expected result means an unwritten setting fails the
        // check.
        settings.pfiPowerEnabled = !c.enabled;
        EXPECT_EQ(resolveTree().code, 0) << c.what;
        EXPECT_EQ(settings.pfiPowerEnabled, c.enabled) << c.what;
        // Clears the row's terminal, since a PFI name left behind would enable the power in later
        // rows.
        setTerminals(c.channel, c.field, "");
    }
}

// Channel 0's "PFI1" is validated and compared twice: the first comparison does not match, the
// second pairs "/Dev1/PFI1" with itself and ends the search. Channel 1's "PFI0" causes no call.
// The bare name has gained the device prefix by then.
TEST_F(PfiEnableBuilderTest, TheSearchStopsAtTheFirstMatchAndAsksForEveryEntryAnew) {
    setTerminals(0, &Nodes::startTriggerSourceTerminal, "PFI1");
    setTerminals(1, &Nodes::startTriggerSourceTerminal, "PFI0");
    library::clearCallLog();
    EXPECT_EQ(resolveTree().code, 0);
    EXPECT_THAT(library::callNames(),
                ElementsAre("createSession", "validateTerminalURI", "areTerminalURIsEqual",
                            "validateTerminalURI", "areTerminalURIsEqual"));
    EXPECT_EQ(library::callLog()[4].texts, (std::vector<std::string>{"/Dev1/PFI1", "/Dev1/PFI1"}));
}

TEST_F(PfiEnableBuilderTest, ARoutingFailurePassesThroughAndKeepsThePowerSetting) {
    setTerminals(0, &Nodes::startTriggerSourceTerminal, "PFI0");
    settings.pfiPowerEnabled = false;
    library::failCall("validateTerminalURI", -1074118544);
    EXPECT_NE(resolveTree().code, 0);
    EXPECT_FALSE(settings.pfiPowerEnabled);
    // The scripted failure covers one call only. The failed resolve left the builder due, so this
    // one runs it again without a new mark and enables the power.
    EXPECT_EQ(resolveTree().code, 0);
    EXPECT_TRUE(settings.pfiPowerEnabled);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
