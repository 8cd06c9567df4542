#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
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
#include "tests/foundation/qxxlator/TempDirectory.h"

// Every way a session writes samples, on one and on two channels of a simulated board whose FPGA stand-in
// keeps what each download FIFO receives, at sizes around a FIFO block (32768 bytes) and around the depth
// of the simulated board's FIFO (4096 bytes): each channel's FIFO ends with exactly its own codes.
namespace qxVelmarQXFgenPlugin {
namespace {

constexpr std::int32_t kTwoChannelProduct = 0x78DA;
// Counts are samples per channel at two bytes each: 2048 fills the simulated FIFO's 4096 bytes
// exactly, 16384 makes one block of 32768 bytes, and 1048576 makes 64 blocks. 2112 and 4160 go 64
// samples past a multiple of the FIFO depth.
constexpr std::int32_t kSampleCounts[] = {64, 2048, 2112, 4096, 4160, 16384, 1048576};

// Interleaved input of every sample type, and what each channel's FIFO must receive of it.
struct Input {
    // `i32` and `f64` take their size from `i16`, which works because `i16` is declared, and so
    // initialised, before them.
    Input(std::int32_t samplesPerChannel, std::size_t channels)
        : channels(channels),
          i16(channels * static_cast<std::size_t>(samplesPerChannel)),
          i32(i16.size()),
          f64(i16.size()) {
        for (std::size_t k = 0; k < i16.size(); ++k) {
            // The product is cut to 16 bits. As 7919 is odd, 65536 consecutive samples all get
            // different codes, so a lost or shifted sample changes the bytes.
            i16[k] = static_cast<std::int16_t>(k * 7919);
            // Only the low 16 bits are written.
            i32[k] = static_cast<std::int32_t>((k * 7919) & 0xFFFF) | 0x50000;
            f64[k] = std::sin(0.001 * static_cast<double>(k));
        }
        // The whole interleaved buffer is converted with a stride of 1, so the codes stay
        // interleaved and `channelBytes` can split them just like `i16`.
        convertedF64.resize(f64.size());
        convertToQ15DacCodes(f64.data(), 1, f64.size(), convertedF64.data());
    }

    // Counts the samples of all channels together, which is what the write calls in the table are
    // given.
    std::int32_t total() const { return static_cast<std::int32_t>(i16.size()); }
    std::size_t dataBytesPerChannel() const { return 2 * i16.size() / channels; }
    // The bytes channel `channel` receives of interleaved codes.
    std::vector<std::uint8_t> channelBytes(const std::vector<std::int16_t>& codes,
                                           std::size_t channel) const {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(dataBytesPerChannel());
        // Picks one channel out of the interleaved codes: with two channels, channel 1 takes codes
        // 1, 3, 5 and so on, each in the host's byte order.
        for (std::size_t k = channel; k < codes.size(); k += channels) {
            std::uint8_t raw[2];
            std::memcpy(raw, &codes[k], 2);
            bytes.insert(bytes.end(), raw, raw + 2);
        }
        return bytes;
    }

    std::size_t channels;
    std::vector<std::int16_t> i16;
    std::vector<std::int32_t> i32;
    std::vector<double> f64;
    std::vector<std::int16_t> convertedF64;
};

template <typename Sample>
std::string fileOf(const qxxlator::test::TempDirectory& directory, const char* name,
                   const std::vector<Sample>& samples) {
    // The file holds the bare samples in host byte order, with no header.
    std::string bytes(samples.size() * sizeof(Sample), '\0');
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return directory.write(name, bytes);
}

// A session on channels 0 .. channelCount-1 of a simulated two-channel board with an FPGA session.
class FifoSession {
public:
    explicit FifoSession(std::size_t channelCount) : table_(channelIndices(channelCount)) {
        qxfpga::testing::addBitfile("fifo-sizes.qxbit");
        EXPECT_EQ(QxFpgaDll_Open("fifo-sizes.qxbit", nullptr, "RIO0", 0, &fpgaSession_), QxFpga_Success);
        const std::shared_ptr<VelmarDriverProxyInterface> proxy =
            SimulatedVelmarDriverProxy::create(kTwoChannelProduct);
        // Calibration data covers both channels of the board even when the session uses one; the
        // channel list below holds just the session's channels.
        auto store =
            std::make_shared<qxvelmarcaldata::VelmarCalData>(qxvelmarcaldata::createDefaultCalData({0, 1}));
        std::vector<std::uint32_t> channels(table_.channelIndices().begin(), table_.channelIndices().end());
        auto board = std::make_shared<VelmarHardware>(
            0, proxy, std::move(store), readVelmarHardwareDeviceInfo(*proxy),
            std::make_shared<ChannelList>(channels), fpgaSession_, nullptr, nullptr);
        session_ = std::make_shared<VelmarQXFgenSession>(context_, lock_, "", "", "", std::move(board), 0,
                                                         kTwoChannelProduct);
    }
    ~FifoSession() {
        // The session goes first, because the board it was given was built with this FPGA session.
        session_.reset();
        QxFpgaDll_Close(fpgaSession_, 0);
    }

    VelmarQXFgenSession& operator*() { return *session_; }
    // The last `bytes` bytes channel `channel`'s FIFO received, when it received that many.
    std::vector<std::uint8_t> lastBytesOf(std::uint32_t channel, std::size_t bytes) const {
        const std::vector<std::uint8_t> all = qxfpga::testing::writtenBytes(fpgaSession_, channel);
        // A FIFO that received too little is returned whole, so the comparison fails and shows its
        // content instead of reading before the start.
        if (all.size() < bytes)
            return all;
        return {all.end() - static_cast<std::ptrdiff_t>(bytes), all.end()};
    }

private:
    static std::vector<std::int32_t> channelIndices(std::size_t count) {
        std::vector<std::int32_t> indices;
        for (std::size_t channel = 0; channel < count; ++channel)
            indices.push_back(static_cast<std::int32_t>(channel));
        return indices;
    }

    // `context_` is initialised from `table_`, so `table_` must stay declared before it.
    ChanCapInfo table_;
    qxslid::ChannelStringContext context_{table_};
    ChannelConfigurationLock lock_;
    QxFpga_Session fpgaSession_ = 0;
    std::shared_ptr<VelmarQXFgenSession> session_;
};

// One way to write; it answers the codes the FIFOs must receive of the input.
struct SessionWrite {
    const char* name;
    // The answer is a reference into the `Input`, so it must not be used after that object is
    // gone.
    std::function<const std::vector<std::int16_t>&(VelmarQXFgenSession&, const Input&,
                                                   const qxxlator::test::TempDirectory&)>
        write;
};

std::uint32_t allocated(VelmarQXFgenSession& session, const Input& in) {
    std::uint32_t handle = 0;
    // The allocation takes samples per channel, so the total is divided; the handle then serves
    // the writes that need an existing waveform.
    session.allocateWaveform("", in.total() / static_cast<std::int32_t>(in.channels), handle, {});
    return handle;
}

// Integer writes answer `i16`, and writes of doubles answer `convertedF64`.
const SessionWrite kWrites[] = {
    {"createWaveformI16",
     [](VelmarQXFgenSession& s, const Input& in, const auto&) -> const auto& {std::uint32_t handle = 0;
s.createWaveformI16("", in.total(), in.i16.data(), handle, {});
return in.i16;
}  // namespace
}  // namespace qxVelmarQXFgenPlugin
, {"createChannelArbWaveform32",
   [](VelmarQXFgenSession& s, const Input& in, const auto&) -> const auto& {std::uint32_t handle = 0;
// The expected codes are those of `i16`: the low halves of `i32` equal them, and the 0x50000 above
// must not reach the FIFO.
s.createChannelArbWaveform32("", in.total(), in.i32.data(), handle);
return in.i16;
}
}
, {"writeBinary16Waveform",
   [](VelmarQXFgenSession& s, const Input& in,
      const auto&) -> const auto& {s.writeBinary16Waveform("", in.total(), in.i16.data(), allocated(s, in));
return in.i16;
}
}
, {"writeNamedWaveformI16",
   [](VelmarQXFgenSession& s, const Input& in,
      const auto&) -> const auto& {s.writeNamedWaveformI16("", in.total(), in.i16.data(), "named");
return in.i16;
}
}
, {"createWaveformFromFileI16",
   [](VelmarQXFgenSession& s, const Input& in,
      const auto& directory) -> const auto& {std::uint32_t handle = 0;
// The path is a temporary string that lives until the call returns, so its `c_str()` stays valid
// for the whole read.
s.createWaveformFromFileI16("", fileOf(directory, "codes.i16", in.i16).c_str(), 0, handle);
return in.i16;
}
}
, {"createWaveformF64",
   [](VelmarQXFgenSession& s, const Input& in, const auto&) -> const auto& {std::uint32_t handle = 0;
s.createWaveformF64("", in.total(), in.f64.data(), handle, {});
return in.convertedF64;
}
}
, {"writeWaveform",
   [](VelmarQXFgenSession& s, const Input& in,
      const auto&) -> const auto& {s.writeWaveform("", in.total(), in.f64.data(), allocated(s, in));
return in.convertedF64;
}
}
, {"writeNamedWaveformF64",
   [](VelmarQXFgenSession& s, const Input& in,
      const auto&) -> const auto& {s.writeNamedWaveformF64("", in.total(), in.f64.data(), "named");
return in.convertedF64;
}
}
, {"createWaveformFromFileF64",
   [](VelmarQXFgenSession& s, const Input& in,
      const auto& directory) -> const auto& {std::uint32_t handle = 0;
s.createWaveformFromFileF64("", fileOf(directory, "samples.f64", in.f64).c_str(), 0, handle);
return in.convertedF64;
}
}
,
}
;

TEST(FifoWriteSizes, EveryWriteOnOneAndTwoChannelsGivesEachFifoExactlyItsChannelsCodes) {
    qxfpga::testing::ScopedFpgaLibrary library;
    qxxlator::test::TempDirectory directory;
    for (const std::size_t channels : {1u, 2u}) {
        for (const SessionWrite& way : kWrites) {
            // One session serves all sizes of a way to write, with waveform memory cleared after
            // each, so allocation and the reused name "named" are repeated on the same session.
            FifoSession session(channels);
            for (const std::int32_t samplesPerChannel : kSampleCounts) {
                SCOPED_TRACE(std::string(way.name) + " on " + std::to_string(channels) + " channel(s), " +
                             std::to_string(samplesPerChannel) + " samples each");
                const Input in(samplesPerChannel, channels);
                const std::vector<std::int16_t>* codes = nullptr;
                // `codes` points into `in`, so both stay within this pass of the loop. A write
                // that throws ends the whole test, as there would be nothing to compare.
                ASSERT_NO_THROW(codes = &way.write(*session, in, directory));
                for (std::uint32_t channel = 0; channel < channels; ++channel) {
                    // Looks at the tail alone, since the same session has already written the
                    // smaller sizes.
                    EXPECT_EQ(session.lastBytesOf(channel, in.dataBytesPerChannel()),
                              in.channelBytes(*codes, channel))
                        << "channel " << channel;
                }
                (*session).clearArbMemory("");
            }
        }
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
