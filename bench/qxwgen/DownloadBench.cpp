// Writes 64 MiB of samples through the download manager and, in the same iterations, makes the same
// number of 32 KiB copies (the largest FIFO write) of the same bytes into a buffer of the transfer's size;
// counter "ratio_to_32KiB_copies" is the download time over the copies' time. The download path copies
// each sample once (into the FIFO), so the ratio shows what the path adds to those copies.
//
// BM_DownloadIntoFifoSinkVs32KiBCopies writes into the FPGA stand-in's FIFO, whose sink counts the bytes
// without keeping them, as a board that takes them by DMA costs the host nothing more, and whose call
// log is off, as in every run that no test looks at; BM_DownloadIntoPreparedSinkVs32KiBCopies writes
// into memory prepared beforehand instead of a FIFO.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/support/CountingFpgaSession.h"
#include "hardware/qxisl/DownloadFifo.h"
#include "platform/qxfpga/testing/QxFpgaTesting.h"
#include "qxwgen/download/DataWrapperNoCopy.h"
#include "qxwgen/download/DownloadManager.h"
#include "qxwgen/hwControl/DownloadFifoConfiguration.h"
#include "tests/qxwgen/support/ImmediateCommandControl.h"
#include "tests/qxwgen/support/PreparedSinkFifo.h"

namespace {

constexpr std::uint64_t kBytes = 64ull << 20;
const std::uint64_t kBlockBytes = qxwgen::DownloadFifoConfiguration{}.transferBlockBytes;
constexpr char kBitfile[] = "bench.qxbit";

qxwgen::HWTraits boardTraits() {
    qxwgen::HWTraits traits{};
    traits.memoryWordBits = 256;
    traits.downloadWordBits = 32;
    traits.sampleBits = 16;
    traits.memorySize = 1ull << 30;
    return traits;
}

double secondsOf(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// 64 MiB of 16-bit samples and the timing of their download against 32 KiB copies of the same bytes.
class DownloadRun {
public:
    DownloadRun() : samples_(kBytes / sizeof(std::int16_t)), copy_(kBytes, 1) {
        for (std::size_t i = 0; i < samples_.size(); ++i)
            samples_[i] = static_cast<std::int16_t>(i * 7);
    }

    // One iteration: the download through `fifo`, then the copies; answers the download's seconds.
    double measure(qxisl::Fifo<unsigned char>& fifo) {
        qxwgen::DownloadManager manager(board_, fifo);
        manager.receiveTraits(boardTraits());
        manager.startFifo();
        qxwgen::DataWrapperNoCopy<std::int16_t> data(samples_.data(), samples_.size());
        qxwgen::TransferRequest request;
        request.blockBytes = qxwgen::DownloadFifoConfiguration{}.transferBlockBytes;
        std::uint64_t total = 0;
        manager.prepareWaveformTransfer(kBytes, 0, 0, total, request);
        request.dataBytes = kBytes;

        const auto downloadStart = std::chrono::steady_clock::now();
        manager.transfer(request, data, 60000);
        const auto downloadEnd = std::chrono::steady_clock::now();
        copyInBlocks();
        benchmark::ClobberMemory();
        const auto copiesEnd = std::chrono::steady_clock::now();

        downloadSeconds_ += secondsOf(downloadEnd - downloadStart);
        copiesSeconds_ += secondsOf(copiesEnd - downloadEnd);
        return secondsOf(downloadEnd - downloadStart);
    }

    void report(benchmark::State& state) const {
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
        state.counters["copies_ms"] = copiesSeconds_ * 1000 / static_cast<double>(state.iterations());
        state.counters["ratio_to_32KiB_copies"] = downloadSeconds_ / copiesSeconds_;
    }

private:
    void copyInBlocks() {
        const auto* source = reinterpret_cast<const unsigned char*>(samples_.data());
        for (std::uint64_t offset = 0; offset < kBytes; offset += kBlockBytes)
            std::memcpy(copy_.data() + offset, source + offset, std::min(kBlockBytes, kBytes - offset));
    }

    std::vector<std::int16_t> samples_;
    std::vector<unsigned char> copy_;
    qxwgen::testing::ImmediateCommandControl board_;
    double downloadSeconds_ = 0;
    double copiesSeconds_ = 0;
};

void BM_DownloadIntoFifoSinkVs32KiBCopies(benchmark::State& state) {
    DownloadRun run;
    std::uint32_t session = 0;
    for (auto _ : state) {
        session = qxbench::openCountingFpgaSession(kBitfile);
        const auto fifo = qxisl::makeDownloadFifo(session, 0);
        state.SetIterationTime(run.measure(*fifo));
    }
    if (qxfpga::testing::writtenByteCount(session, 0) != kBytes)
        state.SkipWithError("sink missed bytes");
    qxfpga::testing::reset();
    run.report(state);
}
BENCHMARK(BM_DownloadIntoFifoSinkVs32KiBCopies)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DownloadIntoPreparedSinkVs32KiBCopies(benchmark::State& state) {
    DownloadRun run;
    // Only copies into memory prepared beforehand: the path without the stand-in's bookkeeping and
    // the growth of its sink.
    qxwgen::testing::PreparedSinkFifo fifo(kBytes);
    for (auto _ : state) {
        fifo.rewind();
        state.SetIterationTime(run.measure(fifo));
    }
    if (fifo.written() != kBytes)
        state.SkipWithError("sink missed bytes");
    run.report(state);
}
BENCHMARK(BM_DownloadIntoPreparedSinkVs32KiBCopies)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
