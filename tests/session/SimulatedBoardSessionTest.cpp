/*
 * Drives a two-channel session through commit, initiate and abort and judges the result by what
 * the simulated device holds: its front-end state and the ordered list of kernel methods called on
 * it. The fixture loads calibration blobs into the device, builds the session over it and then
 * forgets the calls made so far. Tests therefore see the effects of their own steps, and the order
 * of those steps matters, since one test turns on a verify and the other on a preceding commit.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/constants/AttributeIds.h"
#include "frameworks/enums/OutputMode.h"
#include "hardware/driverProxy/KernelMethodList.h"
#include "iviPlugin/session/ChannelCapabilityInfoManager.h"
#include "session/VelmarQXFgenSession.h"
#include "tests/experts/RaisedCode.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/hardware/BoardFixture.h"

// A two-channel session on a real board's bring-up, the kernel device simulated, with the channel table and
// lock of the plug-in session that owns it: what the session API configures, commits, starts and stops is
// read back from the device.
namespace qxVelmarQXFgenPlugin {
namespace {

using ::testing::ElementsAre;

using attributeId::kOutputEnabled;
using attributeId::kOutputMode;

class SimulatedBoardSessionTest : public testing::BoardFixture {
protected:
    SimulatedBoardSessionTest() {
        testing::storeDefaultCalibrationBlobs(*device);
        session = makeVelmarQXFgenSession(kBoardPath, "", "RIO0", context, lock, "", 0, 0x78DA);
        device->clearCalls();
    }

    // T is deduced from the value, so the argument must have the attribute's own type: an
    // OutputMode for kOutputMode, a bool for kOutputEnabled. A plain 0 would look the attribute up
    // as an int.
    template <typename T>
    void set(std::uint32_t id, const char* channel, T value) {
        findPublicAPIAttribute<T>(session->attributeRegistry(), id, channel).set(value);
    }

    // Declared first because the context, the lock and the session are built from it; destruction
    // runs in reverse, so the session goes before the table and lock it was given.
    SessionChannelInfo channelInfo{{0, 1}};
    qxslid::ChannelStringContext context{channelInfo.sessionChannelTable()};
    ChannelConfigurationLock& lock = channelInfo.channelConfigurationLock();
    std::shared_ptr<VelmarQXFgenSession> session;
};

TEST_F(SimulatedBoardSessionTest, AfterTheFirstVerifyTheSessionsChannelsCannotChange) {
    // Before the first verify this passes, and "1,0" shows that the channels may be listed in
    // another order than the session's.
    ChannelCapabilityInfoManager::checkChannelsToConfigure(channelInfo, "1,0");
    session->verify();
    std::unique_ptr<qxerr::Status> failure;
    EXPECT_EQ(test::raisedCode(
                  [&] { ChannelCapabilityInfoManager::checkChannelsToConfigure(channelInfo, "0"); }, failure),
              static_cast<std::int32_t>(0xBFFA0001));
    EXPECT_EQ(qxtest::orderedDataOf(*failure),
              R"([{"type":"elaboration","usage":"kFgenCannotConfigChannels"}])");
    EXPECT_THAT(session->getChannelNumbers(""), ElementsAre(0u, 1u));
}

TEST_F(SimulatedBoardSessionTest, ConfigureCommitInitiateAndAbortReachTheBoard) {
    set(kOutputMode, "0", OutputMode::kOutputFunc);
    set(kOutputMode, "1", OutputMode::kOutputFunc);
    set(kOutputEnabled, "0", false);
    session->commit();
    const auto outputs = device->inspect([](const SimulatedBoardState& state) {
        return std::vector<int>{state.frontEnds[0].outputEnabled, state.frontEnds[1].outputEnabled};
    });
    // Channel 0 was switched off above; channel 1 was never set, so its 1 is the attribute's
    // untouched value.
    EXPECT_THAT(outputs, ElementsAre(0, 1));

    // Each instance prepared, the calibration value checked, both oscillators started.
    takeMethods();
    // The takeMethods call before this one empties the recorded list, which would otherwise still
    // hold the calls made by commit.
    session->initiate();
    EXPECT_TRUE(session->isGenerating());
    EXPECT_THAT(
        takeMethods(),
        ElementsAre(kernelMethods::prepareGenerationInstance, kernelMethods::prepareGenerationInstance,
                    kernelMethods::readSelfCalibrationCounter, kernelMethods::finishSettingsUpdate,
                    kernelMethods::startNco, kernelMethods::startNco));

    // Both stopped, then each preparation undone.
    session->abort();
    EXPECT_EQ(session->getStateAccessor()->getState(), 4);
    EXPECT_THAT(
        takeMethods(),
        ElementsAre(kernelMethods::stopNco, kernelMethods::stopNco, kernelMethods::finishSettingsUpdate,
                    kernelMethods::unprepareGenerationInstance, kernelMethods::unprepareGenerationInstance));
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
