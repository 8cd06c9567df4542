#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

class SimulatedBoardSessionTest : public testing::BoardFixture {
protected:
    SimulatedBoardSessionTest() {
        testing::storeDefaultCalibrationBlobs(*device);
        session = makeVelmarQXFgenSession(kBoardPath, "", "RIO0", context, lock, "", 0, 0x78DA);
        device->clearCalls();
    }

    SessionChannelInfo channelInfo{{0, 1}};
    qxslid::ChannelStringContext context{channelInfo.sessionChannelTable()};
    ChannelConfigurationLock& lock = channelInfo.channelConfigurationLock();
    std::shared_ptr<VelmarQXFgenSession> session;
};

TEST_F(SimulatedBoardSessionTest, AfterTheFirstVerifyTheSessionsChannelsCannotChange) {
    ChannelCapabilityInfoManager::checkChannelsToConfigure(channelInfo, "1,0");
    session->verify();
    std::unique_ptr<qxerr::Status> failure;
    EXPECT_EQ(test::raisedCode(
                  [&] { ChannelCapabilityInfoManager::checkChannelsToConfigure(channelInfo, "0"); }, failure),
              static_cast<std::int32_t>(0xBFFA0001));
    EXPECT_EQ(qxtest::orderedDataOf(*failure),
              R"([{"type":"elaboration","usage":"kFgenCannotConfigChannels"}])");
    EXPECT_THAT(session->getChannelNumbers(""), ::testing::ElementsAre(0u, 1u));
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
