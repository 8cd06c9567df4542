// Writes 64 MiB of samples through a one-channel driver session on a simulated board and copies the same
// input bytes with memcpy in the same iterations; counter "ratio_to_memcpy" is the write's time over the
// copy's. The F64 write includes everything the session does: the ±1 range scan of the input, the channel
// and write checks, the write reservation and the engine's download, which converts the doubles into
// 16-bit codes straight into the board's download FIFO. The I16 write in the board's word width hands the
// caller's buffer to the download; "allocated_bytes_per_write" shows that no room for the samples is
// allocated. Rewinding the write position before each write is not timed. Both sides are timed in thread
// CPU time, so other work on a shared machine does not skew the ratio.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "session/VelmarQXFgenSession.h"
#include "tests/support/CountingNew.h"

namespace {

using namespace qxVelmarQXFgenPlugin;

constexpr std::uint64_t kInputBytes = 64ull << 20;

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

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

void write(VelmarQXFgenSession& session, const std::vector<double>& samples, std::uint32_t handle) {
    session.writeWaveform("", static_cast<std::int32_t>(samples.size()), samples.data(), handle);
}
void write(VelmarQXFgenSession& session, const std::vector<std::int16_t>& samples, std::uint32_t handle) {
    session.writeBinary16Waveform("", static_cast<std::int32_t>(samples.size()), samples.data(), handle);
}

template <typename In>
void BM_SessionWriteVsMemcpy(benchmark::State& state) {
    ChanCapInfo table{std::vector<std::int32_t>{0}};
    qxslid::ChannelStringContext context{table};
    ChannelConfigurationLock lock;
    const std::shared_ptr<VelmarQXFgenSession> session =
        makeSimulatedVelmarQXFgenSession(context, lock, 0x78DA);
    const std::vector<In> samples = inputSamples<In>();
    std::vector<unsigned char> copy(kInputBytes, 1);
    std::uint32_t handle = 0;
    session->allocateWaveform("", static_cast<std::int32_t>(samples.size()), handle, {});

    double writeSeconds = 0;
    double copySeconds = 0;
    long long allocatedBytes = 0;
    for (auto _ : state) {
        session->setWaveformNextWritePosition("", handle, 0, 0);
        const long long allocatedBefore = qxtest::operatorNewBytes();
        double start = cpuSeconds();
        write(*session, samples, handle);
        const double written = cpuSeconds() - start;
        allocatedBytes += qxtest::operatorNewBytes() - allocatedBefore;
        start = cpuSeconds();
        std::memcpy(copy.data(), samples.data(), kInputBytes);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        copySeconds += cpuSeconds() - start;
        writeSeconds += written;
        state.SetIterationTime(written);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kInputBytes));
    state.counters["memcpy_ms"] = copySeconds * 1000 / iterations;
    state.counters["ratio_to_memcpy"] = writeSeconds / copySeconds;
    state.counters["allocated_bytes_per_write"] = static_cast<double>(allocatedBytes) / iterations;
}

BENCHMARK_TEMPLATE(BM_SessionWriteVsMemcpy, double)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_TEMPLATE(BM_SessionWriteVsMemcpy, std::int16_t)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
