// Writes 64 MiB of 16-bit samples through the arbitrary-waveform engine of a simulated board and copies
// the same bytes with memcpy in the same iterations; counter "ratio_to_memcpy" is the write's time over
// the memcpy's. The engine's path copies each sample once, into the FPGA stand-in's download FIFO, whose
// sink counts the bytes without keeping them, as a board that takes them by DMA costs the host nothing
// more. Making the engine and allocating the waveform before each write is not timed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/support/CountingFpgaSession.h"
#include "frameworks/midt/dependency/DependencyEnabled.h"
#include "hardware/components/engine/WfmGenerationEngine.h"
#include "hardware/simulated/SimulatedVelmarDriverProxy.h"
#include "platform/qxfpga/testing/QxFpgaTesting.h"

namespace {

using namespace qxVelmarQXFgenPlugin;

constexpr std::uint64_t kBytes = 64ull << 20;
constexpr std::uint32_t kProduct = 30938;
constexpr char kBitfile[] = "bench-engine.qxbit";

double secondsOf(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

void BM_EngineWaveformWriteVsMemcpy(benchmark::State& state) {
    std::vector<std::int16_t> samples(kBytes / sizeof(std::int16_t));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(i * 7);
    std::vector<unsigned char> copy(kBytes, 1);
    const DataWrapperList data = {
        std::make_shared<DataWrapperNoCopyInstanceBased<std::int16_t>>(samples.data(), samples.size(), 0)};

    ChannelEngineSettings current;
    WfmTableNodes nodes{std::make_shared<midt::DependencyEnabled>("Wfm table dependency node."),
                        std::make_shared<midt::DependencyEnabled>("Seq table dependency node."),
                        std::make_shared<midt::DependencyEnabled>("Script table dependency node.")};
    EngineBoardContext context{std::make_shared<ChannelList>(ChannelList{0, 1}),
                               SimulatedVelmarDriverProxy::create(kProduct),
                               {18, 8192}};

    double writeSeconds = 0;
    double memcpySeconds = 0;
    std::uint64_t drained = 0;
    for (auto _ : state) {
        // A fresh session and engine each time, so that the stand-in's bookkeeping starts empty.
        const std::uint32_t session = qxbench::openCountingFpgaSession(kBitfile);
        WfmGenerationEngine engine(0, context, &current, session, nodes);
        engine.allocateWaveform("wave", static_cast<std::uint32_t>(samples.size()));
        const auto writeStart = std::chrono::steady_clock::now();
        engine.writeWaveformData("wave", data, false, 60000);
        const auto writeEnd = std::chrono::steady_clock::now();
        std::memcpy(copy.data(), samples.data(), kBytes);
        benchmark::ClobberMemory();
        const auto memcpyEnd = std::chrono::steady_clock::now();
        drained += qxfpga::testing::writtenByteCount(session, 0);

        writeSeconds += secondsOf(writeEnd - writeStart);
        memcpySeconds += secondsOf(memcpyEnd - writeEnd);
        state.SetIterationTime(secondsOf(writeEnd - writeStart));
    }
    if (drained != kBytes * state.iterations())
        state.SkipWithError("sink missed bytes");
    qxfpga::testing::reset();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
    state.counters["memcpy_ms"] = memcpySeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio_to_memcpy"] = writeSeconds / memcpySeconds;
}
BENCHMARK(BM_EngineWaveformWriteVsMemcpy)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
