#include <gtest/gtest.h>

#include <vector>

#include "session/VelmarQXFgenSession.h"
#include "tests/support/CountingNew.h"

// A one-channel write of samples in the board's word width reaches the download from the caller's buffer:
// the write allocates no room for the samples.
namespace qxVelmarQXFgenPlugin {
namespace {

TEST(SessionWriteAllocationTest, ASixteenBitWriteOfTheBoardsWordWidthCopiesNoSamples) {
    ChanCapInfo table{std::vector<std::int32_t>{0}};
    qxslid::ChannelStringContext context{table};
    ChannelConfigurationLock lock;
    const std::shared_ptr<VelmarQXFgenSession> session =
        makeSimulatedVelmarQXFgenSession(context, lock, 0x78DA);
    ASSERT_EQ(session->getHardware()->wfmEngine().getSampleWidthBits(), 16);
    const std::vector<std::int16_t> samples(1 << 20, 1234);
    std::uint32_t handle = 0;
    session->allocateWaveform("", static_cast<std::int32_t>(samples.size()), handle, {});

    const long long before = qxtest::operatorNewBytes();
    session->writeBinary16Waveform("", static_cast<std::int32_t>(samples.size()), samples.data(), handle);
    const long long allocated = qxtest::operatorNewBytes() - before;
    EXPECT_LT(allocated, 16 * 1024) << "of " << samples.size() * sizeof(std::int16_t) << " sample bytes";
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
