// Channel strings resolved against boards that no session holds.
#include <gmock/gmock.h>

#include <memory>

#include "foundation/qxapal/DeviceSimulation.h"
#include "foundation/qxerr/Exception.h"
#include "hardware/channelResolution/ChannelResolution.h"
#include "hardware/simulatedDevice/SimulatedVelmarDeviceRoot.h"
#include "qxslid/channelStrings/SupportedProductId.h"
#include "tests/miivi/MiiviTestSupport.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using miivitest::thrownBy;
using ::testing::ElementsAre;

constexpr char kRoot[] = "/qx-test/channelResolution";
// Lies beneath the root above, so the simulation registered for that root answers for it.
constexpr char kOneChannelBoard[] = "/qx-test/channelResolution/fgen_velmar0";

TEST(ChannelResolution, ResolvesAgainstTheChannelsOfTheModel) {
    // A blank channel string stands for every channel of the model, and a list keeps the order it
    // was written in: "1,0" gives 1, then 0.
    EXPECT_THAT(resolveChannelsForSimulatedDevice("6634 (2CH)", ""), ElementsAre(0u, 1u));
    EXPECT_THAT(resolveChannelsForSimulatedDevice("6614 (2ch)", "1,0"), ElementsAre(1u, 0u));
    EXPECT_THAT(resolveChannelsForSimulatedDevice("6624 (1CH)", " "), ElementsAre(0u));
    // A one-channel model has channel 0 only, so "1" is out of range. That error differs from the
    // one for an unknown or null model.
    EXPECT_EQ(thrownBy([] { resolveChannelsForSimulatedDevice("6624 (1CH)", "1"); }).code(),
              static_cast<std::int32_t>(0xBFFA0020));
    EXPECT_EQ(thrownBy([] { resolveChannelsForSimulatedDevice("6644 (2CH)", "0"); }).code(),
              qxtest::kIviResourceUnknown);
    EXPECT_EQ(thrownBy([] { resolveChannelsForSimulatedDevice(nullptr, "0"); }).code(),
              qxtest::kIviResourceUnknown);
}

TEST(ChannelResolution, ReadsTheChannelCountFromTheBoard) {
    auto root = std::make_shared<SimulatedVelmarDeviceRoot>();
    // The root is in force until the end of the scope, so other tests do not see its boards.
    nQXAPAL000::ScopedSimulationRoot simulation{kRoot, root};
    // This product has one channel, which is why the blank string gives 0 alone and "0,1" is
    // refused.
    root->addBoard(kOneChannelBoard, SimulatedBoardConfiguration::forProduct(0x78D9));
    EXPECT_THAT(resolveChannelsForDevice(kOneChannelBoard, ""), ElementsAre(0u));
    EXPECT_EQ(thrownBy([] { resolveChannelsForDevice(kOneChannelBoard, "0,1"); }).code(),
              static_cast<std::int32_t>(0xBFFA0020));
    // No board was added at this path. Only the sign of the code is checked.
    EXPECT_LT(thrownBy([] { resolveChannelsForDevice("/qx-test/channelResolution/none", "0"); }).code(), 0);
}

TEST(SupportedProductId, AcceptsTheFamilyOnly) {
    for (std::uint32_t id : {0x7823u, 0x7824u, 0x7892u, 0x7893u, 0x78D5u, 0x78DAu})
        EXPECT_NO_THROW(checkSupportedProductId(id)) << std::hex << id;
    // Apart from zero, these ids lie directly beside accepted ones, such as 0x7825 after 0x7824
    // and 0x78DB after 0x78DA, so a limit that is off by one shows.
    for (std::uint32_t id : {0u, 0x7825u, 0x7891u, 0x78D4u, 0x78DBu})
        EXPECT_EQ(thrownBy([id] { checkSupportedProductId(id); }).code(), qxtest::kIviResourceUnknown)
            << std::hex << id;
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
