/*
 * Checks the tree nodes laid over a hardware settings record: their defaults, their names and
 * order, and that they hold no values of their own. The nodes are built from the record and work
 * on its fields, so a write through a node shows in the record and a write to the record shows
 * through the node. Each list holds one group per channel, and the tests index both sides alike.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "builders/nodes/HardwareSettingsNodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

class HardwareSettingsNodesTest : public testing::Test {
protected:
    // Two channels, 0 and 1. The record must stay declared before the nodes: members are
    // initialised in declaration order, and the nodes refer to it.
    HardwareSettings record{{0, 1}};
    HardwareSettingsNodes nodes{record};
};

TEST_F(HardwareSettingsNodesTest, AFreshTwoChannelRecordHoldsItsDefaultsInTwoGroupsPerList) {
    // These assert rather than expect, since the loop below indexes both groups and must not run
    // on a shorter list.
    ASSERT_EQ(nodes.analog.size(), 2u);
    ASSERT_EQ(nodes.engine.size(), 2u);
    ASSERT_EQ(nodes.routing.size(), 2u);
    for (std::uint32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(nodes.analog[i]->channelID.getCoerced(), i);
        EXPECT_EQ(nodes.engine[i]->instanceID.getCoerced(), i);
        EXPECT_EQ(nodes.routing[i]->instanceID.getCoerced(), i);
        EXPECT_EQ(nodes.analog[i]->offset.getCoerced(), 0x8000);
        EXPECT_TRUE(nodes.analog[i]->afeFilterEnable.getCoerced());
        EXPECT_EQ(static_cast<std::uint32_t>(nodes.analog[i]->gainPath.getCoerced()), 2u);
        EXPECT_EQ(nodes.engine[i]->sampleRate.getCoerced(), 0x800000000000u);
        EXPECT_EQ(nodes.engine[i]->integerSampleDuplication.getCoerced(), 1u);
        EXPECT_EQ(nodes.engine[i]->digitalCorrectionSettings.getCoerced().gain, 0x4000);
    }
    for (auto* sync : {&nodes.lockstepStartTriggerSyncSettings, &nodes.lockstepScriptTrigger0SyncSettings,
                       &nodes.lockstepScriptTrigger1SyncSettings, &nodes.lockstepScriptTrigger2SyncSettings,
                       &nodes.lockstepScriptTrigger3SyncSettings})
        EXPECT_EQ(sync->getCoerced().value2, 1u);
    EXPECT_EQ(nodes.auxPowerEnabled.getName(), "AUX Power Enabled");
}

TEST_F(HardwareSettingsNodesTest, EngineNodesAreNamedByTheirFieldPathsInTheirOrder) {
    const ChannelEngineSettingsNodes& engine = *nodes.engine[0];
    EXPECT_EQ(engine.instanceID.getName(), "instanceID");
    EXPECT_EQ(engine.sampleRate.getName(), "qxFgenEngineSettings.resamplerSettings.sampleRate");
    // Members declared later in a class lie at higher addresses, so comparing addresses pins the
    // declaration order of the nodes. Moving a node within the struct can break this even when its
    // name is unchanged.
    EXPECT_LT(static_cast<const void*>(&engine.integerSampleDelay),
              static_cast<const void*>(&engine.bandwidthControl));
    EXPECT_LT(static_cast<const void*>(&engine.dcStdFuncValue),
              static_cast<const void*>(&engine.ncoFrequency));
    EXPECT_EQ(engine.lowTimeEnd.getName(), "ncoSettings.squareWaveSettings.lowTimeEnd");
    EXPECT_EQ(engine.canStart.getName(), "canStart");
}

TEST_F(HardwareSettingsNodesTest, NodesReadAndWriteTheRecordInPlace) {
    nodes.engine[1]->selectedScriptName.setCoerced("script1");
    EXPECT_EQ(record.engine[1]->selectedScriptName, "script1");
    record.engine[0]->ncoBuffer = {1, 2, 3};
    // The local vector is a copy, so the fourth element stays in it and the record keeps its
    // three.
    std::vector<std::uint32_t> copy = nodes.engine[0]->ncoBuffer.getCoerced();
    copy.push_back(4);
    EXPECT_EQ(record.engine[0]->ncoBuffer.size(), 3u);
    nodes.routing[0]->marker2OutputTerminals.setCoerced("PFI1");
    EXPECT_EQ(record.routing[0]->marker2OutputTerminals, "PFI1");
    nodes.pDutyCycle.setCoerced(7);
    EXPECT_EQ(record.pDutyCycle, 7u);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
