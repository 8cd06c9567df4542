/*
 * Checks the values that the nodes of a channel hold right after construction, before anything is
 * set or resolved.
 */
#include <gtest/gtest.h>

#include "builders/nodes/ChannelFeatureNodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

TEST(ChannelFeatureNodesTest, FreshNodesHoldTheirStartingValues) {
    const ChannelFeatureNodes zero(0);
    const ChannelFeatureNodes one(1);
    EXPECT_EQ(one.channelId, 1);
    // Two channels give the same node name, so the name alone doesn't tell them apart.
    EXPECT_EQ(zero.outputMode.getName(), one.outputMode.getName());
    EXPECT_EQ(zero.arbWfm.scriptName.getCoerced(), "arbwfmScript");
    EXPECT_EQ(zero.arbSeq.scriptName.getCoerced(), "arbSeqScript");
    EXPECT_EQ(zero.scriptName.getCoerced(), "");
    for (const AnalogFeatureNodes* analog : {&zero.arbWfm.analog, &zero.stdFunc.analog}) {
        // Only gain is named; a field left out of the initializer takes its default.
        EXPECT_EQ(analog->digitalCorrectionSettings.getCoerced(),
                  qxvelmarkbdtypes::DigitalCorrectionSettings{.gain = 0x4000});
        EXPECT_EQ(analog->gainSettings.getCoerced(), qxvelmarkbdtypes::AfeGainSettings{});
    }
    EXPECT_EQ(zero.arbWfm.analog.digitalCorrectionSettings.getName(), "digitalCorrectionSettings");
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
