// Converts a buffer of double samples to 16-bit DAC codes and, in the same iterations, copies the input's
// bytes with memcpy; the conversion alone is timed (samples per second) and counter "ratio_to_memcpy" is
// its time over the copy's. Three forms: the SSE2 block converter, the per-sample converter in a loop and
// the floor-based rule with its branches as a baseline. 64 Ki samples stay in the caches, 4 Mi do not.
// Both sides are timed in thread CPU time, so other work on a shared machine does not skew the ratio.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "experts/SampleCodeConverters.h"

namespace {

using qxVelmarQXFgenPlugin::convertToQ15DacCode;
using qxVelmarQXFgenPlugin::convertToQ15DacCodes;

std::int16_t floorRule(double x) {
    const double upper = 32767.0 / 32768.0 * 1.000000001;
    if (-1.000000001 <= x && x <= upper)
        return static_cast<std::int16_t>(std::floor(x * 32768 + 0.5));
    if (x > upper)
        return 32767;
    return -32768;
}

void blockForm(const std::vector<double>& in, std::vector<std::int16_t>& out) {
    convertToQ15DacCodes(in.data(), 1, in.size(), out.data());
}

void perSampleForm(const std::vector<double>& in, std::vector<std::int16_t>& out) {
    for (std::size_t k = 0; k < in.size(); ++k)
        out[k] = convertToQ15DacCode(&in[k]);
}

void floorRuleForm(const std::vector<double>& in, std::vector<std::int16_t>& out) {
    for (std::size_t k = 0; k < in.size(); ++k)
        out[k] = floorRule(in[k]);
}

// The thread's CPU time: the other work on a shared machine does not count against either side.
double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

template <void (*Form)(const std::vector<double>&, std::vector<std::int16_t>&)>
void BM_ConvertVsMemcpy(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<double> in(count);
    for (std::size_t k = 0; k < count; ++k)
        in[k] = 1.2 * std::sin(0.001 * static_cast<double>(k));
    std::vector<std::int16_t> out(count);
    std::vector<double> copy(count);
    double convertSeconds = 0;
    double copySeconds = 0;
    for (auto _ : state) {
        double start = cpuSeconds();
        Form(in, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        const double converted = cpuSeconds() - start;
        start = cpuSeconds();
        std::memcpy(copy.data(), in.data(), count * sizeof(double));
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        copySeconds += cpuSeconds() - start;
        convertSeconds += converted;
        state.SetIterationTime(converted);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
    state.counters["memcpy_samples_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count) / copySeconds);
    state.counters["ratio_to_memcpy"] = convertSeconds / copySeconds;
}

BENCHMARK_TEMPLATE(BM_ConvertVsMemcpy, blockForm)->Arg(1 << 16)->Arg(1 << 22)->UseManualTime();
BENCHMARK_TEMPLATE(BM_ConvertVsMemcpy, perSampleForm)->Arg(1 << 16)->Arg(1 << 22)->UseManualTime();
BENCHMARK_TEMPLATE(BM_ConvertVsMemcpy, floorRuleForm)->Arg(1 << 16)->Arg(1 << 22)->UseManualTime();

}  // namespace
