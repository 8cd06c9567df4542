// A change of a session's channels made through the exported functions, linked into the test so that what
// the simulated board is asked to do can be read from its call log.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "api/include/qxFgenVelmar.h"
#include "hardware/simulated/SimulatedDriverCallLog.h"
#include "session/QXFgenSession.h"
#include "tests/iviPlugin/session/SimulatedPluginSession.h"

namespace {

namespace callLog = qxVelmarQXFgenPlugin::simulatedDriverCallLog;

// Board-wide operations that address a channel without being a generation engine's: the analog record of
// every channel the session was opened on, and the synchronisation engine, which is instance 0.
const std::set<std::string> kBoardWideOperations = {"writeChannelRecord", "configureLockstepDivisor"};

// The calls of the generation engines while the session starts generating in function mode and aborts.
std::vector<callLog::Call> engineCallsOfGeneration(ViSession vi) {
    constexpr ViInt32 kOutputFunction = 0;
    EXPECT_EQ(qxFgenVelmar_ConfigureOutputMode(vi, kOutputFunction), VI_SUCCESS);
    callLog::start();
    EXPECT_EQ(qxFgenVelmar_InitiateGeneration(vi), VI_SUCCESS);
    EXPECT_EQ(qxFgenVelmar_AbortGeneration(vi), VI_SUCCESS);
    std::vector<callLog::Call> calls;
    for (const callLog::Call& call : callLog::stop())
        if (!kBoardWideOperations.contains(call.operation))
            calls.push_back(call);
    return calls;
}

// The channels that the oscillator engines' start (method 0x28) and stop (method 0x29) reached, and all
// channels any engine addressed.
struct Reached {
    std::set<std::uint32_t> started;
    std::set<std::uint32_t> stopped;
    std::set<std::uint32_t> addressed;
};

Reached reachedByGeneration(ViSession vi) {
    Reached reached;
    for (const callLog::Call& call : engineCallsOfGeneration(vi)) {
        const std::string operation = call.operation;
        if (operation == "startNco")
            reached.started.insert(call.instance);
        if (operation == "stopNco")
            reached.stopped.insert(call.instance);
        reached.addressed.insert(call.instance);
    }
    return reached;
}

std::uint8_t masterByteOf(ViSession vi, std::size_t channel) {
    const auto& settings = qxtest::pluginSession(vi)->driverSession().getHardware()->getCurrentSettings();
    return settings.engine.at(channel)->qxFgenEngineSettings.unboundByte;
}

using ChannelConfiguration = qxtest::SimulatedPluginSessionTest;

TEST_F(ChannelConfiguration, GenerationDrivesEveryChannelOfTheOpen) {
    const Reached reached = reachedByGeneration(vi);
    const std::set<std::uint32_t> both = {0, 1};
    EXPECT_EQ(reached.started, both);
    EXPECT_EQ(reached.stopped, both);
    EXPECT_EQ(reached.addressed, both);
}

TEST_F(ChannelConfiguration, AfterConfiguringOneChannelGenerationDrivesOnlyThatChannel) {
    ASSERT_EQ(qxFgenVelmar_ConfigureChannels(vi, "1"), VI_SUCCESS);
    const Reached reached = reachedByGeneration(vi);
    const std::set<std::uint32_t> one = {1};
    EXPECT_EQ(reached.started, one);
    EXPECT_EQ(reached.stopped, one);
    EXPECT_EQ(reached.addressed, one);
    EXPECT_EQ(masterByteOf(vi, 1), 1) << "channel 1 leads itself";
}

}  // namespace
