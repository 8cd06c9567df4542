// Writes 64 MiB of samples through a driver session on a simulated board of one or two channels and copies
// the same input bytes with memcpy in the same iterations; counter "ratio_to_memcpy" is the write's time
// over the copy's, printed beside its goal ("goal_ratio"). The write includes everything the session
// does: for doubles the ±1 range check, the conversion into 16-bit codes and, on two channels, the
// deinterleave; the channel and write checks, the write reservation and each engine's download into the
// download FIFO of its channel. Each case runs on two FIFOs, named in its arguments: the FPGA stand-in's
// ("fpga:1"), whose sink reads every byte (the sum of the bytes each write delivers is checked to hold the
// codes of its samples; a write also downloads a few instruction words), and the simulated board's that a
// default session gets ("fpga:0"), which holds 4096 bytes and moves no data: samples that need no
// conversion are not read at all there. Rewinding the write position before each write is not timed.
// Both sides are timed in thread CPU time, so other work on a shared machine does not skew the ratio.
//
// BM_CreateByHandle100kVs1k creates a small waveform by handle (allocation and write) in a session that
// holds 1,000 waveforms and in one that holds 100,000, alternately in each iteration, deleting it again
// untimed; "ratio_100k_vs_1k" is the second's time over the first's, with its goal of at most 2.
//
// BM_CreateAndRefusedCommitVs256 holds 8,192 or 65,536 waveforms (its argument) in one session and 256 in
// another, alternately in each iteration: BM_...Create creates one more as above; BM_...RefusedCommit
// commits a session whose marker position makes the verify write a sparse marker and whose repeat count
// of 0 the commit then refuses, which gives the marker back. "ratio_large_vs_256" is the larger session's
// time over the smaller's, beside its goal of at most 2: what a refusal costs follows what it changed.
// BM_CreateBesideAMarkerVs256 creates one more as BM_...Create does in sessions whose first waveform carries
// a sparse marker: with no waveform chosen, the marker event's holder is looked for at every verify.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/CountingFpgaSession.h"
#include "experts/SampleCodeConverters.h"
#include "foundation/constants/AttributeIds.h"
#include "hardware/VelmarHardware.h"
#include "hardware/simulated/SimulatedVelmarDriverProxy.h"
#include "platform/qxfpga/testing/QxFpgaTesting.h"
#include "qxVelmarCalData/VelmarCalData.h"
#include "session/VelmarQXFgenSession.h"
#include "tests/support/CountingNew.h"

namespace {

using namespace qxVelmarQXFgenPlugin;

constexpr std::uint64_t kInputBytes = 64ull << 20;
constexpr std::int32_t kTwoChannelBoard = 0x78DA;
constexpr char kBitfile[] = "bench-session.qxbit";

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// A driver session on channels 0 .. count-1 of a simulated two-channel board whose engines download into
// the counting FIFOs of an FPGA stand-in session, or, without one, into the simulated board's FIFOs.
class CountingSession {
public:
    explicit CountingSession(std::int32_t channelCount, bool withFpga = true)
        : table_(channelIndices(channelCount)) {
        std::vector<std::uint32_t> channels(table_.channelIndices().begin(), table_.channelIndices().end());
        if (withFpga)
            fpgaSession_ = qxbench::addCountingFpgaSession(kBitfile, 2);
        const std::shared_ptr<VelmarDriverProxyInterface> proxy =
            SimulatedVelmarDriverProxy::create(kTwoChannelBoard);
        const VelmarHardwareDeviceInfo info = readVelmarHardwareDeviceInfo(*proxy);
        auto store =
            std::make_shared<qxvelmarcaldata::VelmarCalData>(qxvelmarcaldata::createDefaultCalData({0, 1}));
        auto board = std::make_shared<VelmarHardware>(0, proxy, std::move(store), info,
                                                      std::make_shared<ChannelList>(channels), fpgaSession_,
                                                      nullptr, nullptr);
        session_ = std::make_shared<VelmarQXFgenSession>(context_, lock_, "", "", "", std::move(board), 0,
                                                         kTwoChannelBoard);
    }
    ~CountingSession() {
        session_.reset();
        if (fpgaSession_ != 0)
            QxFpgaDll_Close(fpgaSession_, 0);
    }

    bool countsBytes() const { return fpgaSession_ != 0; }

    VelmarQXFgenSession& operator*() { return *session_; }
    VelmarQXFgenSession* operator->() { return session_.get(); }
    std::uint64_t drainedSum() const {
        return qxfpga::testing::writtenByteSum(fpgaSession_, 0) +
               qxfpga::testing::writtenByteSum(fpgaSession_, 1);
    }

private:
    static std::vector<std::int32_t> channelIndices(std::int32_t count) {
        std::vector<std::int32_t> indices;
        for (std::int32_t channel = 0; channel < count; ++channel)
            indices.push_back(channel);
        return indices;
    }

    ChanCapInfo table_;
    qxslid::ChannelStringContext context_{table_};
    ChannelConfigurationLock lock_;
    std::uint32_t fpgaSession_ = 0;
    std::shared_ptr<VelmarQXFgenSession> session_;
};

template <typename In>
std::vector<In> inputSamples() {
    std::vector<In> samples(kInputBytes / sizeof(In));
    for (std::size_t k = 0; k < samples.size(); ++k) {
        const double value = std::sin(0.001 * static_cast<double>(k));
        if constexpr (sizeof(In) == sizeof(double))
            samples[k] = value;
        else
            samples[k] = static_cast<In>(value * 32767);
    }
    return samples;
}

// The sum of the bytes of the 16-bit codes one write delivers.
std::uint64_t byteSumOfCodes(const std::vector<std::int16_t>& codes) {
    std::uint64_t sum = 0;
    for (const std::int16_t code : codes) {
        const auto word = static_cast<std::uint16_t>(code);
        sum += (word & 0xFFu) + (word >> 8);
    }
    return sum;
}
std::uint64_t deliveredByteSum(const std::vector<std::int16_t>& samples) {
    return byteSumOfCodes(samples);
}
std::uint64_t deliveredByteSum(const std::vector<double>& samples) {
    std::vector<std::int16_t> codes(samples.size());
    convertToQ15DacCodes(samples.data(), 1, samples.size(), codes.data());
    return byteSumOfCodes(codes);
}

void write(VelmarQXFgenSession& session, const std::vector<double>& samples, std::uint32_t handle) {
    session.writeWaveform("", static_cast<std::int32_t>(samples.size()), samples.data(), handle);
}
void write(VelmarQXFgenSession& session, const std::vector<std::int16_t>& samples, std::uint32_t handle) {
    session.writeBinary16Waveform("", static_cast<std::int32_t>(samples.size()), samples.data(), handle);
}

template <typename In>
void BM_SessionWriteVsMemcpy(benchmark::State& state) {
    const auto channelCount = static_cast<std::int32_t>(state.range(0));
    CountingSession session(channelCount, state.range(1) != 0);
    const std::vector<In> samples = inputSamples<In>();
    const std::uint64_t deliveredPerWrite = deliveredByteSum(samples);
    std::vector<unsigned char> copy(kInputBytes, 1);
    std::uint32_t handle = 0;
    session->allocateWaveform("", static_cast<std::int32_t>(samples.size()) / channelCount, handle, {});

    double writeSeconds = 0;
    double copySeconds = 0;
    long long allocatedBytes = 0;
    long shortWrites = 0;
    for (auto _ : state) {
        session->setWaveformNextWritePosition("", handle, 0, 0);
        const std::uint64_t drainedBefore = session.drainedSum();
        const long long allocatedBefore = qxtest::operatorNewBytes();
        double start = cpuSeconds();
        write(*session, samples, handle);
        const double written = cpuSeconds() - start;
        allocatedBytes += qxtest::operatorNewBytes() - allocatedBefore;
        if (session.countsBytes() && session.drainedSum() - drainedBefore < deliveredPerWrite)
            ++shortWrites;
        start = cpuSeconds();
        std::memcpy(copy.data(), samples.data(), kInputBytes);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        copySeconds += cpuSeconds() - start;
        writeSeconds += written;
        state.SetIterationTime(written);
    }
    if (shortWrites != 0)
        state.SkipWithError("the FIFOs did not receive the codes of the samples");
    const auto iterations = static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kInputBytes));
    state.counters["memcpy_ms"] = copySeconds * 1000 / iterations;
    state.counters["ratio_to_memcpy"] = writeSeconds / copySeconds;
    state.counters["goal_ratio"] = sizeof(In) == sizeof(double) ? 1.2 : 1.1;
    state.counters["allocated_bytes_per_write"] = static_cast<double>(allocatedBytes) / iterations;
}

// On the simulated board's FIFO a write that converts nothing reads nothing either: a minimum time of
// such writes would take hundreds of thousands of untimed copies, so those cases run a fixed count.
constexpr int kSimulatedFifoIterations = 100;

void onStandInFifo(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"channels", "fpga"})
        ->ArgsProduct({{1, 2}, {1}})
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
}
void onSimulatedFifo(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"channels", "fpga"})
        ->ArgsProduct({{1, 2}, {0}})
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kSimulatedFifoIterations);
}
BENCHMARK_TEMPLATE(BM_SessionWriteVsMemcpy, double)->Apply(onStandInFifo);
BENCHMARK_TEMPLATE(BM_SessionWriteVsMemcpy, double)->Apply(onSimulatedFifo);
BENCHMARK_TEMPLATE(BM_SessionWriteVsMemcpy, std::int16_t)->Apply(onStandInFifo);
BENCHMARK_TEMPLATE(BM_SessionWriteVsMemcpy, std::int16_t)->Apply(onSimulatedFifo);

// A two-channel session holding `count` waveforms, and the samples of one more.
class FilledSession {
public:
    static constexpr std::int32_t kSamplesPerChannel = 128;

    explicit FilledSession(std::int32_t count) : session_(2), samples_(2 * kSamplesPerChannel, 0.25) {
        std::uint32_t handle = 0;
        for (std::int32_t i = 0; i < count; ++i) {
            session_->allocateWaveform("", kSamplesPerChannel, handle, {});
            if (i == 0)
                firstHandle_ = handle;
        }
    }

    // The time of one creation by handle; the waveform is deleted again untimed.
    double secondsToCreate() {
        std::uint32_t handle = 0;
        const double start = cpuSeconds();
        session_->createWaveformF64("", static_cast<std::int32_t>(samples_.size()), samples_.data(), handle,
                                    {});
        const double elapsed = cpuSeconds() - start;
        session_->clearArbWaveform("", handle);
        return elapsed;
    }

    // Gives the first waveform a sparse marker.
    void markFirst() {
        const std::int64_t index = 0;
        session_->configureSparseMarker("edge", firstHandle_, 1, &index, "PFI0");
    }

    // Plays the first waveform with a marker position and a repeat count the commit refuses.
    void arrangeRefusedCommit() {
        for (const char* channel : {"0", "1"}) {
            set(attributeId::kArbWaveformHandle, channel, static_cast<int>(firstHandle_));
            set(attributeId::kArbMarkerPosition, channel, 10);
            set(attributeId::kArbRepeatCount, channel, 0);
        }
    }

    // The time of one refused commit; negative when the commit was not refused.
    double secondsToRefuseCommit() {
        const double start = cpuSeconds();
        try {
            session_->commit();
        } catch (const qxerr::Exception&) {
            return cpuSeconds() - start;
        }
        return -1;
    }

private:
    void set(std::uint32_t id, const char* channel, int value) {
        findPublicAPIAttribute<int>(session_->attributeRegistry(), id, channel).set(value);
    }

    CountingSession session_;
    std::vector<double> samples_;
    std::uint32_t firstHandle_ = 0;
};

// Two filled sessions and the names their counters take.
struct Comparison {
    std::int32_t smallCount;
    std::int32_t largeCount;
    std::string smallName;
    std::string largeName;
};

// Times `operation` on the larger session and on the smaller, alternately, each first arranged by
// `arrange` if given.
void timeAlternately(benchmark::State& state, const Comparison& sizes, double (FilledSession::*operation)(),
                     void (FilledSession::*arrange)() = nullptr) {
    FilledSession small(sizes.smallCount);
    FilledSession large(sizes.largeCount);
    if (arrange) {
        (small.*arrange)();
        (large.*arrange)();
    }
    double smallSeconds = 0;
    double largeSeconds = 0;
    for (auto _ : state) {
        const double smallTime = (small.*operation)();
        const double largeTime = (large.*operation)();
        if (smallTime < 0 || largeTime < 0) {
            state.SkipWithError("the commit was not refused");
            return;
        }
        smallSeconds += smallTime;
        largeSeconds += largeTime;
        state.SetIterationTime(largeTime);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["us_" + sizes.smallName] = smallSeconds * 1e6 / iterations;
    state.counters["us_" + sizes.largeName] = largeSeconds * 1e6 / iterations;
    state.counters["ratio_" + sizes.largeName + "_vs_" + sizes.smallName] = largeSeconds / smallSeconds;
    state.counters["goal_ratio"] = 2.0;
}

void BM_CreateByHandle100kVs1k(benchmark::State& state) {
    timeAlternately(state, {1000, 100000, "1k", "100k"}, &FilledSession::secondsToCreate);
}
BENCHMARK(BM_CreateByHandle100kVs1k)->UseManualTime()->Unit(benchmark::kMicrosecond);

Comparison against256(const benchmark::State& state) {
    return {256, static_cast<std::int32_t>(state.range(0)), "256", "large"};
}

void BM_CreateAndRefusedCommitVs256Create(benchmark::State& state) {
    timeAlternately(state, against256(state), &FilledSession::secondsToCreate);
}
void BM_CreateAndRefusedCommitVs256RefusedCommit(benchmark::State& state) {
    timeAlternately(state, against256(state), &FilledSession::secondsToRefuseCommit,
                    &FilledSession::arrangeRefusedCommit);
}
void BM_CreateBesideAMarkerVs256(benchmark::State& state) {
    timeAlternately(state, against256(state), &FilledSession::secondsToCreate, &FilledSession::markFirst);
}
void withLargeCounts(benchmark::internal::Benchmark* bench) {
    bench->ArgName("waveforms")->Arg(8192)->Arg(65536)->UseManualTime()->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_CreateAndRefusedCommitVs256Create)->Apply(withLargeCounts);
BENCHMARK(BM_CreateAndRefusedCommitVs256RefusedCommit)->Apply(withLargeCounts);
BENCHMARK(BM_CreateBesideAMarkerVs256)->Apply(withLargeCounts);

}  // namespace
