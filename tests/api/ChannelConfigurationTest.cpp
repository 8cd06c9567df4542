// A change of a session's channels made through the exported functions, linked into the test so that what
// the simulated board is asked to do can be read from its call log.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "api/include/qxFgenVelmar.h"
#include "hardware/simulated/SimulatedDriverCallLog.h"
#include "session/QXFgenSession.h"
#include "tests/iviPlugin/session/SimulatedPluginSession.h"

namespace {

namespace callLog = qxVelmarQXFgenPlugin::simulatedDriverCallLog;

// The instances that Initiate and Abort address on the board.
std::set<std::uint32_t> instancesDrivenByGeneration(ViSession vi) {
    callLog::start();
    EXPECT_EQ(qxFgenVelmar_InitiateGeneration(vi), VI_SUCCESS);
    EXPECT_EQ(qxFgenVelmar_AbortGeneration(vi), VI_SUCCESS);
    std::set<std::uint32_t> instances;
    for (const callLog::Call& call : callLog::stop())
        instances.insert(call.instance);
    return instances;
}

std::uint8_t masterByteOf(ViSession vi, std::size_t channel) {
    const auto& settings = qxtest::pluginSession(vi)->driverSession().getHardware()->getCurrentSettings();
    return settings.engine.at(channel)->qxFgenEngineSettings.unboundByte;
}

using ChannelConfiguration = qxtest::SimulatedPluginSessionTest;

TEST_F(ChannelConfiguration, GenerationDrivesEveryChannelOfTheOpen) {
    EXPECT_EQ(instancesDrivenByGeneration(vi), (std::set<std::uint32_t>{0, 1}));
}

TEST_F(ChannelConfiguration, AfterConfiguringOneChannelGenerationDrivesOnlyThatChannel) {
    ASSERT_EQ(qxFgenVelmar_ConfigureChannels(vi, "1"), VI_SUCCESS);
    EXPECT_EQ(instancesDrivenByGeneration(vi), std::set<std::uint32_t>{1});
    EXPECT_EQ(masterByteOf(vi, 1), 1) << "channel 1 leads itself";
}

}  // namespace
