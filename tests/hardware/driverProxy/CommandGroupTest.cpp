/*
 * Checks how values travel through the generated proxy's arm and routing methods: where arguments
 * stand in the input block, and when a value from the reply is copied back to the caller's
 * variable. The copy is made once a reply arrives, even if it carries a kernel error, and is
 * skipped when the request is not sent or the device call itself fails.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "tests/hardware/driverProxy/DriverProxyFixture.h"

namespace qxVelmarQXFgenPlugin::testing {
namespace {

using S = nQXAPALS100::tStatus;

class CommandGroupTest : public DriverProxyFixture {};

// The kernel doubles the in-out value it finds at `inputOffset` and writes it at `outputOffset`,
// reporting `kernelStatus` at `statusOffset`.
RecordingKernelDevice::Answer doubling(std::size_t inputOffset, std::size_t outputOffset,
                                       std::size_t statusOffset, std::int32_t kernelStatus) {
    // Captures by value, since the answer runs after this function has returned.
    return [=](const RecordedRequest& request, std::span<std::byte> output) {
        putValue(output, outputOffset, 2 * valueAt<std::uint32_t>(request.input, inputOffset));
        putValue(output, statusOffset, kernelStatus);
        return 0;
    };
}

TEST_F(CommandGroupTest, InOutValuesAreSentAndWrittenBackAlsoOnKernelError) {
    S status;
    kernel.answer = doubling(20, 0, 4, -9);
    std::uint32_t d = 21;
    generated.armMethod11(1, 2, 3, d, 5, 6, status);
    EXPECT_EQ(d, 42u);
    EXPECT_EQ(status.code, -9);

    S second;
    kernel.answer = doubling(48, 4, 8, 0);
    std::uint32_t h = 4;
    generated.routingMethod01(1, 2, 3, 4, 5, 6, 7, h, second);
    EXPECT_EQ(h, 8u);

    kernel.answer = doubling(16, 0, 4, 0);
    std::uint32_t c = 5;
    generated.routingMethod03(1, 2, c, second);
    EXPECT_EQ(c, 10u);
    // The same answer still serves, as both methods keep the in-out value at offset 16 of the
    // input and 0 of the reply: 10 becomes 20.
    generated.routingMethod07(1, 2, c, second);
    EXPECT_EQ(c, 20u);
    EXPECT_EQ(second.code, 0);
}

TEST_F(CommandGroupTest, InOutValuesStayWhenNothingIsDelivered) {
    S failed = statusWithCode(-52005);
    std::uint32_t d = 21;
    generated.armMethod11(1, 2, 3, d, 5, 6, failed);
    std::uint32_t h = 4;
    EXPECT_EQ(generated.routingMethod01(1, 2, 3, 4, 5, 6, 7, h, failed), 0u);
    EXPECT_EQ(d, 21u);
    EXPECT_EQ(h, 4u);

    // Here the request is sent but the device call fails; EIO becomes -52024 and the variable is
    // left at 5.
    kernel.answer = [](const RecordedRequest&, std::span<std::byte>) { return EIO; };
    S status;
    std::uint32_t c = 5;
    generated.routingMethod07(1, 2, c, status);
    EXPECT_EQ(c, 5u);
    EXPECT_EQ(status.code, -52024);
}

TEST_F(CommandGroupTest, WideArgumentsLandAtTheirOffsets) {
    S status;
    generated.armMethod0B(0x1111111111111111, 0x2222222222222222, 3, 0x4444444444444444, 0x5555555555555555,
                          6, status);
    const std::vector<std::byte>& input = kernel.requests.back().input;
    EXPECT_EQ(valueAt<std::uint64_t>(input, 8), 0x2222222222222222u);
    EXPECT_EQ(valueAt<std::uint32_t>(input, 16), 3u);
    // The 32-bit value at 16 leaves a gap of four bytes before the next 64-bit one at 24, and the
    // gap must be sent as zeros.
    EXPECT_EQ(valueAt<std::uint32_t>(input, 20), 0u);
    EXPECT_EQ(valueAt<std::uint64_t>(input, 24), 0x4444444444444444u);
    EXPECT_EQ(valueAt<std::uint64_t>(input, 32), 0x5555555555555555u);
    EXPECT_EQ(valueAt<std::uint8_t>(input, 40), 6u);

    kernel.answer = [](const RecordedRequest&, std::span<std::byte> output) {
        putValue<std::uint64_t>(output, 0, 0x123456789ABCDEF0);
        return 0;
    };
    EXPECT_EQ(generated.armMethod12(status), 0x123456789ABCDEF0u);
    // This method returns 32 bits, so it takes the first four of the same eight bytes, which on a
    // little-endian host are the low word.
    EXPECT_EQ(generated.routingMethod0B(0x99, 1, 2, status), 0x9ABCDEF0u);
    EXPECT_EQ(valueAt<std::uint64_t>(kernel.requests.back().input, 0), 0x99u);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::testing
