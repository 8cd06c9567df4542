// Changing a session's channels, and the lock that ends it.
#include <gmock/gmock.h>

#include <cstdint>
#include <string>

#include "foundation/qxerr/Exception.h"
#include "iviPlugin/session/ChannelCapabilityInfoManager.h"
#include "qxslid/channelStrings/ChannelStrings.h"
#include "tests/support/RaisedException.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The code and detail `channels` is refused with; code 0 when it is accepted.
std::pair<std::int32_t, std::string> configure(SessionChannelInfo& info, const char* channels) {
    // Despite its name, the call also applies the channels it accepts, which is why the tests look
    // at the session's table afterwards.
    const qxtest::Raised refused =
        qxtest::raisedBy([&] { ChannelCapabilityInfoManager::checkChannelsToConfigure(info, channels); });
    return {refused.code, refused.detail};
}

// Builds the JSON entry that the error detail must contain, so a match covers the entry's type as
// well as its usage name.
std::string elaboration(const char* usage) {
    return std::string(R"({"type":"elaboration","usage":")") + usage + R"("})";
}

TEST(ChannelCapabilityInfoManager, ChangesTheChannelsUntilTheLockIsSet) {
    SessionChannelInfo info({0, 1});
    EXPECT_EQ(configure(info, "1").first, 0);
    EXPECT_STREQ(info.sessionChannelTable().allNames(), "1");
    EXPECT_THAT(qxslid::getChannelNames(&info.sessionChannelTable(), ""), ElementsAre("1"));
    // Channel 0 was dropped by the previous change and can come back, since names are checked
    // against the channels of the open and not the current ones. The order given is kept.
    EXPECT_EQ(configure(info, "1,0").first, 0);
    EXPECT_STREQ(info.sessionChannelTable().allNames(), "1,0");
    EXPECT_EQ(configure(info, "1").first, 0);

    info.channelConfigurationLock().lock();
    // Channel 0 belongs to the open and was accepted a moment ago, so only the lock can be the
    // reason for this refusal.
    const auto refused = configure(info, "0");
    EXPECT_EQ(refused.first, qxtest::kIviInstrumentStatus);
    EXPECT_THAT(refused.second, HasSubstr(elaboration("kFgenCannotConfigChannels")));
    // The detail spells the code as an expression; its value as 32 bits is 0xBFFA0001.
    EXPECT_THAT(refused.second, HasSubstr("(((-2147483647L-1) + 0x3FFA0000L) + 0x01)"));
    EXPECT_EQ(configure(info, " 1 ").first, 0) << "the current set is always accepted";
    EXPECT_STREQ(info.sessionChannelTable().allNames(), "1");
    // The device's table still lists both channels of the open, whatever the session's was changed
    // to.
    EXPECT_STREQ(info.deviceChannelTable().allNames(), "0,1");
}

TEST(ChannelCapabilityInfoManager, TheSameSetInAnotherOrderChangesNothing) {
    SessionChannelInfo info({0, 1});
    info.channelConfigurationLock().lock();
    // Compared as a set, "1,0" equals the current channels. It is accepted despite the lock, but
    // the table keeps its order "0,1".
    EXPECT_EQ(configure(info, "1,0").first, 0);
    EXPECT_STREQ(info.sessionChannelTable().allNames(), "0,1");
}

TEST(ChannelCapabilityInfoManager, RefusesBadStringsAndLeavesTheChannels) {
    SessionChannelInfo info({1});
    // The cast gives the list one element type; a bare nullptr beside string literals would not
    // compile here.
    for (const char* blank : {static_cast<const char*>(nullptr), "", "  \t"}) {
        const auto refused = configure(info, blank);
        EXPECT_EQ(refused.first, qxtest::kIviInstrumentStatus);
        EXPECT_THAT(refused.second, HasSubstr(elaboration("kFgenInvalidChannelString")));
    }
    EXPECT_EQ(configure(info, "0").first, static_cast<std::int32_t>(0xBFFA0020))
        << "not a channel of the open";
    // A repeated channel has a code of its own, different from that of an unknown one.
    EXPECT_EQ(configure(info, "1 1").first, static_cast<std::int32_t>(0xBFFA0054));
    // Checked once after all five refusals, so none of them may have changed the table.
    EXPECT_STREQ(info.sessionChannelTable().allNames(), "1");
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
