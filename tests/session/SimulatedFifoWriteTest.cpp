/*
 * Sends 16-bit codes and then doubles through one waveform of a two-channel session and compares
 * the bytes that arrive in each channel's simulated FIFO with codes split out by the test itself.
 * The fixture opens an FPGA session, hands it to a board object and builds the session on that
 * board, so written samples end up in the FPGA library's byte log. Both writes share one waveform
 * handle, which works because the write position is set back to the start before each of them. The
 * log keeps growing, so the helper cuts out the bytes belonging to the latest write.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "experts/SampleCodeConverters.h"
#include "hardware/VelmarHardware.h"
#include "hardware/simulated/SimulatedVelmarDriverProxy.h"
#include "platform/qxfpga/QxFpga.h"
#include "platform/qxfpga/testing/QxFpgaTesting.h"
#include "qxVelmarCalData/VelmarCalData.h"
#include "session/VelmarQXFgenSession.h"

// What each channel's download FIFO receives when a session on a simulated two-channel board with an FPGA
// session writes interleaved samples: the channel's own codes, whole and in order.
namespace qxVelmarQXFgenPlugin {
namespace {

constexpr std::int32_t kTwoChannelBoard = 0x78DA;
// Three FIFO blocks of codes and a part of one, in whole memory words.
constexpr std::size_t kSamplesPerChannel = 3 * 16384 + 48;
// Bytes per channel, at two bytes a code: 49200 codes make 98400 bytes.
constexpr std::size_t kDataBytes = 2 * kSamplesPerChannel;

class SimulatedFifoWriteTest : public ::testing::Test {
protected:
    SimulatedFifoWriteTest() {
        qxfpga::testing::addBitfile("session-fifo.qxbit");
        // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used
        // in a constructor.
        EXPECT_EQ(QxFpgaDll_Open("session-fifo.qxbit", nullptr, "RIO0", 0, &fpgaSession), QxFpga_Success);
        const std::shared_ptr<VelmarDriverProxyInterface> proxy =
            SimulatedVelmarDriverProxy::create(kTwoChannelBoard);
        auto store =
            std::make_shared<qxvelmarcaldata::VelmarCalData>(qxvelmarcaldata::createDefaultCalData({0, 1}));
        auto board = std::make_shared<VelmarHardware>(
            0, proxy, std::move(store), readVelmarHardwareDeviceInfo(*proxy),
            std::make_shared<ChannelList>(ChannelList{0, 1}), fpgaSession, nullptr, nullptr);
        session = std::make_shared<VelmarQXFgenSession>(context, lock, "", "", "", std::move(board), 0,
                                                        kTwoChannelBoard);
        // The length here counts samples per channel, whereas the writes below pass the total over
        // both channels, twice as many.
        session->allocateWaveform("", static_cast<std::int32_t>(kSamplesPerChannel), handle, {});
    }
    ~SimulatedFifoWriteTest() override {
        // The board inside the session holds the FPGA session handle, so the session is released
        // before that handle is closed. Left to member destruction, it would go after the close.
        session.reset();
        QxFpgaDll_Close(fpgaSession, 0);
    }

    // Writes through `write` and answers the last `bytes` bytes each channel's FIFO received: a write also
    // downloads the sequencer instructions of its waveform first.
    template <typename Write>
    std::vector<std::vector<std::uint8_t>> bytesReceivedBy(Write&& write) {
        const std::uint64_t before[2] = {qxfpga::testing::writtenByteCount(fpgaSession, 0),
                                         qxfpga::testing::writtenByteCount(fpgaSession, 1)};
        session->setWaveformNextWritePosition("", handle, 0, 0);
        write();
        std::vector<std::vector<std::uint8_t>> received;
        for (std::uint32_t channel : {0u, 1u}) {
            const std::vector<std::uint8_t> all = qxfpga::testing::writtenBytes(fpgaSession, channel);
            // Normally the second term wins and skips the instructions ahead of the data: with n
            // instruction bytes in a first write, the log holds n + 98400 bytes and the cut falls
            // at n. The first term matters when a later write delivers too little: the cut then
            // stays at the old end of the log, so bytes of the earlier write cannot fill the gap
            // and hide the loss.
            const std::size_t first = std::max<std::size_t>(before[channel], all.size() - kDataBytes);
            received.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(first), all.end());
        }
        return received;
    }

    static std::vector<std::uint8_t> bytesOf(const std::vector<std::int16_t>& codes) {
        std::vector<std::uint8_t> bytes(2 * codes.size());
        std::memcpy(bytes.data(), codes.data(), bytes.size());
        return bytes;
    }
    // Channel `channel` of interleaved codes.
    static std::vector<std::int16_t> channelOf(const std::vector<std::int16_t>& interleaved,
                                               std::size_t channel) {
        std::vector<std::int16_t> codes;
        // Starting at the channel and stepping by two undoes the interleaving: from a0, b0, a1,
        // b1, channel 1 yields b0, b1.
        for (std::size_t k = channel; k < interleaved.size(); k += 2)
            codes.push_back(interleaved[k]);
        return codes;
    }

    // First member, hence destroyed last: the library stays in place while the session and its
    // board are torn down.
    qxfpga::testing::ScopedFpgaLibrary library;
    QxFpga_Session fpgaSession = 0;
    ChanCapInfo table{std::vector<std::int32_t>{0, 1}};
    qxslid::ChannelStringContext context{table};
    ChannelConfigurationLock lock;
    std::shared_ptr<VelmarQXFgenSession> session;
    std::uint32_t handle = 0;
};

TEST_F(SimulatedFifoWriteTest, EachChannelReceivesItsOwnCodesInOrder) {
    std::vector<std::int16_t> codes(2 * kSamplesPerChannel);
    std::vector<double> samples(2 * kSamplesPerChannel);
    for (std::size_t k = 0; k < codes.size(); ++k) {
        // The product is cut to 16 bits, so k = 9 gives 71271 - 65536 = 5735. As 7919 is odd, even
        // positions give even codes and odd positions odd ones: the two channels never share a
        // code, and a swap shows at once. Within a channel the codes repeat only after 32768, so
        // neighbouring blocks of 16384 differ.
        codes[k] = static_cast<std::int16_t>(k * 7919);
        samples[k] = std::sin(0.001 * static_cast<double>(k));
    }
    const auto fromCodes = bytesReceivedBy([&] {
        session->writeBinary16Waveform("", static_cast<std::int32_t>(codes.size()), codes.data(), handle);
    });
    std::vector<std::int16_t> converted(samples.size());
    // The expected codes come from the converter run over the whole interleaved array at once, so
    // this checks how samples are split and ordered, not the conversion itself.
    convertToQ15DacCodes(samples.data(), 1, samples.size(), converted.data());
    const auto fromDoubles = bytesReceivedBy([&] {
        session->writeWaveform("", static_cast<std::int32_t>(samples.size()), samples.data(), handle);
    });
    for (std::size_t channel : {0u, 1u}) {
        EXPECT_EQ(fromCodes[channel], bytesOf(channelOf(codes, channel)))
            << "16-bit codes, channel " << channel;
        EXPECT_EQ(fromDoubles[channel], bytesOf(channelOf(converted, channel)))
            << "doubles, channel " << channel;
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
