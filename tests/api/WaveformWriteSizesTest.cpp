// Every exported function that writes samples, as an application calls it on the default simulated session
// (whose download FIFOs hold 4096 bytes and move no data), on one channel and on two, at sizes around that
// depth and around a download block (32768 bytes).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "api/include/qxFgenVelmar.h"
#include "platform/ivi/ivi.h"
#include "platform/qxsysapi/testing/QxSysApiTesting.h"
#include "tests/api/LoadedPlugin.h"
#include "tests/foundation/qxxlator/TempDirectory.h"

namespace qxtest {
namespace {

// At two bytes a sample, 2048 samples on one channel are exactly 4096 bytes, the FIFO depth, and
// 2112 are 4224, just past it; 16384 are 32768 bytes, one download block. On two channels the same
// counts carry twice the bytes, so 2048 each already makes 8192. Each count is a multiple of 64,
// and so is each total.
constexpr ViInt32 kSamplesPerChannel[] = {64, 2048, 2112, 4096, 4160, 16384, 1048576};

// The options string and the count have to agree, since the count sizes the data and splits totals
// back into samples per channel. Nothing checks one against the other.
struct ChannelSetup {
    const char* options;
    ViInt32 channels;
};
constexpr ChannelSetup kChannelSetups[] = {
    {"Simulate=1,DriverSetup=Model:6634 (2CH)", 2},
    {"Simulate=1,DriverSetup=Model:6634 (2CH);Channels:0", 1},
};

// The interleaved samples of one write, of every type the functions take, and raw files of them.
struct Input {
    // Each vector takes its size from a member initialised before it, starting with total. The
    // largest case, 1048576 samples on two channels, is 2097152 and fits a ViInt32.
    Input(ViInt32 samplesPerChannel, ViInt32 channels, const qxxlator::test::TempDirectory& directory)
        : total(samplesPerChannel * channels),
          i16(static_cast<std::size_t>(total)),
          i32(i16.size()),
          f64(i16.size()) {
        for (std::size_t k = 0; k < i16.size(); ++k) {
            // The cast keeps the low 16 bits, so the codes sweep both signs: k = 4 gives 31676,
            // while k = 5 gives 39595, which wraps to -25941.
            i16[k] = static_cast<ViInt16>(k * 7919);
            // The same product wraps here too, but only past k = 271181, which just the largest
            // size reaches.
            i32[k] = static_cast<ViInt32>(k * 7919);
            // The sine keeps every value within -1 to 1, with a period of about 6283 samples.
            f64[k] = std::sin(0.001 * static_cast<double>(k));
        }
        // The bytes go out in the host's own order, while the file functions are told to read
        // little endian, so the samples come back unchanged only on a little-endian host.
        i16File = directory.write("codes.i16", bytesOf(i16));
        f64File = directory.write("samples.f64", bytesOf(f64));
    }
    template <typename Sample>
    static std::string bytesOf(const std::vector<Sample>& samples) {
        // The string is sized in bytes before the copy. It carries its own length, so zero bytes
        // inside the samples do not cut it short.
        std::string bytes(samples.size() * sizeof(Sample), '\0');
        std::memcpy(bytes.data(), samples.data(), bytes.size());
        return bytes;
    }

    // Has to stay the first member: members are initialised in the order they are declared, and
    // i16 is sized from it.
    ViInt32 total;
    std::vector<ViInt16> i16;
    std::vector<ViInt32> i32;
    std::vector<ViReal64> f64;
    std::string i16File;
    std::string f64File;
};

// Allocation counts samples per channel, whereas the writes take the total over all channels: a
// total of 128 on two channels allocates 64. A failed allocation is recorded without stopping the
// test, and the write then runs with whatever the handle holds.
ViInt32 allocated(ViSession vi, const Input& in, ViInt32 channels) {
    ViInt32 handle = -1;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_AllocateWaveform)(vi, "", in.total / channels, &handle), VI_SUCCESS);
    return handle;
}

struct WriteExport {
    const char* name;
    // The channel count matters only to the two entries that allocate before they write; the
    // others ignore it. Only the status is returned and new handles are dropped, so the test has
    // to clear all waveforms rather than a particular one.
    std::function<ViStatus(ViSession, const Input&, ViInt32 channels)> write;
};

const WriteExport kWriteExports[] = {
    {"CreateWaveformI16",
     [](ViSession vi, const Input& in, ViInt32) {
         ViInt32 handle = -1;
         return QX_PLUGIN(qxFgenVelmar_CreateWaveformI16)(vi, "", in.total, in.i16.data(), &handle);
     }},
    {"CreateBinary16ArbWaveform",
     [](ViSession vi, const Input& in, ViInt32) {
         ViInt32 handle = -1;
         return QX_PLUGIN(qxFgenVelmar_CreateBinary16ArbWaveform)(vi, in.total, in.i16.data(), &handle);
     }},
    {"CreateChannelArbWaveform16",
     [](ViSession vi, const Input& in, ViInt32) {
         ViInt32 handle = -1;
         return QX_PLUGIN(qxFgenVelmar_CreateChannelArbWaveform16)(vi, "", in.total, in.i16.data(), &handle);
     }},
    {"CreateChannelArbWaveform32",
     [](ViSession vi, const Input& in, ViInt32) {
         ViInt32 handle = -1;
         return QX_PLUGIN(qxFgenVelmar_CreateChannelArbWaveform32)(vi, "", in.total, in.i32.data(), &handle);
     }},
    {"WriteBinary16Waveform",
     [](ViSession vi, const Input& in, ViInt32 channels) {
         // The allocation runs while the arguments are evaluated, so the waveform exists before
         // the write that fills it completely.
         return QX_PLUGIN(qxFgenVelmar_WriteBinary16Waveform)(vi, "", allocated(vi, in, channels), in.total,
                                                              in.i16.data());
     }},
    {"WriteNamedWaveformI16",
     [](ViSession vi, const Input& in, ViInt32) {
         // The same name returns at each size and in the F64 entry; the clear after each write
         // comes before it is used again.
         return QX_PLUGIN(qxFgenVelmar_WriteNamedWaveformI16)(vi, "", "named", in.total, in.i16.data());
     }},
    {"CreateWaveformFromFileI16",
     [](ViSession vi, const Input& in, ViInt32) {
         ViInt32 handle = -1;
         // No sample count is passed, so the length has to come from the file, which holds exactly
         // in.total samples.
         return QX_PLUGIN(qxFgenVelmar_CreateWaveformFromFileI16)(vi, "", in.i16File.c_str(),
                                                                  QXFGEN_VAL_LITTLE_ENDIAN, &handle);
     }},
    {"CreateWaveformF64",
     [](ViSession vi, const Input& in, ViInt32) {
         ViInt32 handle = -1;
         return QX_PLUGIN(qxFgenVelmar_CreateWaveformF64)(vi, "", in.total, in.f64.data(), &handle);
     }},
    {"CreateArbWaveform",
     [](ViSession vi, const Input& in, ViInt32) {
         ViInt32 handle = -1;
         return QX_PLUGIN(qxFgenVelmar_CreateArbWaveform)(vi, in.total, in.f64.data(), &handle);
     }},
    {"CreateChannelArbWaveform",
     [](ViSession vi, const Input& in, ViInt32) {
         ViInt32 handle = -1;
         return QX_PLUGIN(qxFgenVelmar_CreateChannelArbWaveform)(vi, "", in.total, in.f64.data(), &handle);
     }},
    {"WriteWaveform",
     [](ViSession vi, const Input& in, ViInt32 channels) {
         return QX_PLUGIN(qxFgenVelmar_WriteWaveform)(vi, "", allocated(vi, in, channels), in.total,
                                                      in.f64.data());
     }},
    {"WriteNamedWaveformF64",
     [](ViSession vi, const Input& in, ViInt32) {
         return QX_PLUGIN(qxFgenVelmar_WriteNamedWaveformF64)(vi, "", "named", in.total, in.f64.data());
     }},
    {"CreateWaveformFromFileF64",
     [](ViSession vi, const Input& in, ViInt32) {
         ViInt32 handle = -1;
         return QX_PLUGIN(qxFgenVelmar_CreateWaveformFromFileF64)(vi, "", in.f64File.c_str(),
                                                                  QXFGEN_VAL_LITTLE_ENDIAN, &handle);
     }},
};

// A simulated session opened with `options`, closed at the end of the scope.
class OpenedSession {
public:
    explicit OpenedSession(const char* options) {
        // A fatal assertion cannot be used in a constructor, so a failed open is recorded here and
        // the test goes on with the handle as it stands.
        EXPECT_EQ(PluginExports::open(kSimulatedResourceName, options, &vi_), VI_SUCCESS) << options;
    }
    ~OpenedSession() {
        // vi_ starts as VI_NULL, so an open that yields no session leads to no close.
        if (vi_ != VI_NULL)
            PluginExports::close(vi_);
    }
    // A copy would hold the same handle and close the session a second time.
    OpenedSession(const OpenedSession&) = delete;
    OpenedSession& operator=(const OpenedSession&) = delete;

    ViSession vi() const { return vi_; }

private:
    ViSession vi_ = VI_NULL;
};

// Runs 13 writes at 7 sizes on 2 setups, 182 in all. One session serves every size of a setup, and
// one Input serves every write of a size.
TEST(WaveformWriteSizes, EveryWriteSucceedsOnOneAndTwoSimulatedChannelsAroundTheFifoDepthAndBlock) {
    qxsysapi::testing::reset();
    qxxlator::test::TempDirectory directory;
    for (const ChannelSetup& setup : kChannelSetups) {
        OpenedSession session(setup.options);
        const ViSession vi = session.vi();
        for (const ViInt32 samplesPerChannel : kSamplesPerChannel) {
            const Input in(samplesPerChannel, setup.channels, directory);
            for (const WriteExport& write : kWriteExports) {
                // The expectations are shared by all combinations, so the trace is what tells a
                // failure's function, channel count and size.
                SCOPED_TRACE(std::string(write.name) + " on " + std::to_string(setup.channels) +
                             " channel(s), " + std::to_string(samplesPerChannel) + " samples each");
                EXPECT_EQ(write.write(vi, in, setup.channels), VI_SUCCESS);
                // Without this, the waveforms of 91 writes, up to 1048576 samples a channel, would
                // pile up in one session, and a later write could fail for lack of room instead of
                // for its size.
                EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(vi, QXFGEN_VAL_ALL_WAVEFORMS), VI_SUCCESS);
            }
        }
    }
    // Each session closes at the end of its loop pass, so none is open any more at this reset.
    qxsysapi::testing::reset();
}

}  // namespace
}  // namespace qxtest
