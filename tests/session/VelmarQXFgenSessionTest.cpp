/*
 * Builds sessions over a fake board whose values the test sets first, then checks the committed
 * settings, the calibration value, the state and the device path. Construction already reads the
 * board, so changes to it must come before build. A last test makes a fully simulated session,
 * which has no device path.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/experts/RaisedCode.h"
#include "tests/session/SessionFixture.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using testing::ElementsAre;

class SessionConstructionTest : public test::SessionFixture,
                                public testing::WithParamInterface<std::vector<std::int32_t>> {
protected:
    SessionConstructionTest() : SessionFixture(GetParam()) {}
};

TEST_P(SessionConstructionTest, OneRecordOfEachKindPerChannelInChannelOrderAndTheBoardsCalibrationValue) {
    board->calibrationValue = 42;
    build(true);
    const std::vector<std::int32_t>& channels = GetParam();
    const HardwareSettings& settings = session->committedSettings();
    // The sizes are asserted first because the loop indexes all three lists by the channel count.
    ASSERT_EQ(settings.analog.size(), channels.size());
    ASSERT_EQ(settings.engine.size(), channels.size());
    ASSERT_EQ(settings.routing.size(), channels.size());
    for (std::size_t i = 0; i < channels.size(); ++i) {
        EXPECT_EQ(settings.analog[i]->channelID, static_cast<std::uint32_t>(channels[i]));
        EXPECT_EQ(settings.engine[i]->instanceID, static_cast<std::uint32_t>(channels[i]));
        EXPECT_EQ(settings.routing[i]->instanceID, static_cast<std::uint32_t>(channels[i]));
    }
    EXPECT_EQ(session->expert().channelNodes().size(), channels.size());
    EXPECT_EQ(session->getCommittedHardwareValue(), 42u);
    EXPECT_EQ(state(), 1);
    EXPECT_EQ(session->devicePath(), "/dev/qxvelmar0");
}

// The reversed pair shows that records follow the order of the channel list, not the channel
// numbers.
INSTANTIATE_TEST_SUITE_P(OneAndTwoChannels, SessionConstructionTest,
                         testing::Values(std::vector<std::int32_t>{0}, std::vector<std::int32_t>{1, 0}));

class RealExpertSessionTest : public test::SessionFixture {
protected:
    RealExpertSessionTest() { build(true); }
};

TEST_F(RealExpertSessionTest, TheFirstVerifyLocksTheChannelConfiguration) {
    EXPECT_FALSE(lock.isLocked());
    // Construction leaves the lock open; the first verify closes it and moves the state from 1 to
    // 2.
    session->verify();
    EXPECT_TRUE(lock.isLocked());
    EXPECT_EQ(state(), 2);
}

TEST_F(RealExpertSessionTest, AnUnreadableBoardRecordFailsTheConstruction) {
    // The fixture has already built a session. It is dropped here so that the final check proves
    // the failed build left none behind.
    session.reset();
    board->recordFailure = -52002;
    std::unique_ptr<qxerr::Status> failure;
    EXPECT_EQ(test::raisedCode([&] { build(true); }, failure), -52002);
    EXPECT_FALSE(session);
}

TEST(SimulatedSessionTest, ASimulatedSessionHasNoDevicePathAndStartsConfiguring) {
    ChanCapInfo table(std::vector<std::int32_t>{0, 1});
    qxslid::ChannelStringContext context(table);
    ChannelConfigurationLock lock;
    const std::shared_ptr<VelmarQXFgenSession> session =
        makeSimulatedVelmarQXFgenSession(context, lock, 0x78DA);
    EXPECT_EQ(session->devicePath(), "");
    EXPECT_EQ(session->getStateAccessor()->getState(), 1);
    EXPECT_EQ(session->committedSettings().analog.size(), 2u);
    EXPECT_EQ(session->getHardware()->getBoardChannelCount(), 2u);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
