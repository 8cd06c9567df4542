/*
 * Checks how terminal names reach the engine settings: a source or output terminal is passed on
 * when its conditions hold, and otherwise the setting becomes an empty string. The conditions come
 * from nodes which the tests write through put before each resolve. For a trigger source the
 * condition is the trigger type; for event outputs it is the channel's instance number and, for
 * markers, also the output mode.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "builders/components/common/EventOutputTerminalBuilder.h"
#include "builders/components/common/TriggerSourceTerminalBuilder.h"
#include "builders/utilities/BuilderList.h"
#include "foundation/constants/AttributeIds.h"
#include "frameworks/midt/nodes/ConstNode.h"
#include "frameworks/midt/nodes/IntermediateNode.h"
#include "tests/builders/BuilderFixture.h"
#include "tests/hardware/components/engine/MasterInstanceEngine.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

// A node that no builder writes: marks what reads it.
template <typename T>
void put(midt::IntermediateNode<T>& node, const T& value) {
    node.setCoerced(value);
    // Without this mark a later resolve could keep a result computed from the node's previous
    // value.
    midt::DependencyEnabled::markResolveRequired(node);
}

TEST_F(BuilderFixture, ATriggerSourceIsRoutedOnlyForADigitalEdge) {
    FixtureAttribute<std::string> source(registry, attributeId::kDigitalEdgeStartTriggerSource, nullptr, "");
    midt::IntermediateNode<TriggerType> type("type");
    midt::IntermediateNode<std::string> setting("startTriggerSourceTerminal");
    // Declared after the nodes and the attribute, so the builder is destroyed before the objects
    // it was given.
    BuilderList builders;
    builders.add(std::make_unique<TriggerSourceTerminalBuilder>(tree, source, type, setting));

    // The source keeps this value throughout, so an empty setting below can only come from the
    // trigger type.
    source.set("PFI0");
    // The digital edge stands at both ends: the route must disappear for the other types and
    // return afterwards, without the source being set again.
    const struct {
        TriggerType type;
        const char* routed;
    } cases[] = {{TriggerType::kDigitalEdge, "PFI0"},
                 {TriggerType::kNone, ""},
                 {TriggerType::kSoftwareEdge, ""},
                 {TriggerType::kDigitalLevel, ""},
                 {TriggerType::kDigitalEdge, "PFI0"}};
    for (const auto& c : cases) {
        put(type, c.type);
        ASSERT_EQ(resolveTree().code, 0);
        EXPECT_EQ(setting.getCoerced(), c.routed) << static_cast<int>(c.type);
    }
}

// Events and markers of two channels, the Lockstep engine's master being channel 1.
class EventOutputTerminalBuildersTest : public BuilderFixture {
protected:
    static constexpr unsigned int kLockstepChannel = 1;

    // The body runs once the members exist, so builders can be given channels and attributes
    // declared further down. Both channels share the terminal attributes but have settings of
    // their own. The done event builder receives no output mode, which is why the mode cannot
    // affect it.
    EventOutputTerminalBuildersTest() {
        for (unsigned int channel : {0u, 1u}) {
            Channel& c = channels[channel];
            builders.add(std::make_unique<EventOutputTerminalBuilder>(tree, doneTerminal, c.doneSetting,
                                                                      c.instanceId, &lockstep.engine));
            builders.add(std::make_unique<ScriptOnlyMarkerOutputTerminalBuilder>(
                tree, c.outputMode, marker1Terminal, c.marker1Setting, c.instanceId, &lockstep.engine));
        }
    }

    struct Channel {
        // The number is fixed for the channel's lifetime and identifies it to the builders, which
        // also receive the lockstep engine.
        explicit Channel(unsigned int number) : instanceId("instanceID", number) {}
        midt::ConstNode<unsigned int> instanceId;
        midt::IntermediateNode<OutputMode> outputMode{"outputMode"};
        midt::IntermediateNode<std::string> doneSetting{"doneEventOutputTerminals"};
        midt::IntermediateNode<std::string> marker1Setting{"marker1OutputTerminals"};
    };

    MasterInstanceEngine lockstep{kLockstepChannel};
    FixtureAttribute<std::string> doneTerminal{registry, attributeId::kDoneEventOutputTerminal, nullptr,
                                               "PXI_Trig4"};
    FixtureAttribute<std::string> marker1Terminal{registry, attributeId::kMarkerEventOutputTerminal,
                                                  "Marker1", "PFI1"};
    Channel channels[2] = {Channel(0), Channel(1)};
    // Last in the class, so the builders go before the channels and attributes they were given.
    BuilderList builders;
};

TEST_F(EventOutputTerminalBuildersTest, OnlyTheLockstepChannelExportsAndMarkersOnlyInScriptMode) {
    const struct {
        OutputMode mode;
        const char* marker1;
    } cases[] = {{OutputMode::kOutputScript, "PFI1"},
                 {OutputMode::kOutputArb, ""},
                 {OutputMode::kOutputFunc, ""},
                 {OutputMode::kOutputScript, "PFI1"}};
    for (const auto& c : cases) {
        // Both channels get the same mode, so a difference between their settings comes from the
        // instance number alone.
        for (Channel& channel : channels)
            put(channel.outputMode, c.mode);
        ASSERT_EQ(resolveTree().code, 0);
        EXPECT_EQ(channels[kLockstepChannel].doneSetting.getCoerced(), "PXI_Trig4");
        EXPECT_EQ(channels[kLockstepChannel].marker1Setting.getCoerced(), c.marker1);
        // Channel 0 stays empty even in script mode with both terminals set.
        EXPECT_EQ(channels[0].doneSetting.getCoerced(), "");
        EXPECT_EQ(channels[0].marker1Setting.getCoerced(), "");
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
