// Compiling a script is linear in its length: lines per second stay flat from 1,000 to 100,000 lines
// (the 10,000-line case is the reference), for compiling alone and for compiling and translating into
// sequencer instructions. BM_CompileScript100kVs10k times each length warm on its own in each iteration
// (one untimed compile of the same length first, so that neither inherits the other's memory state) and
// prints the ratio of their times beside its goal (linear is 10) and the lines per second of each.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "tests/qxWfmScriptCompiler/script/ScriptProcessorFixture.h"

namespace {

constexpr int kWaveformCount = 10;

// One script of `lines` lines, in blocks of ten that use every instruction.
std::string generatedScript(std::int64_t lines) {
    std::string text = "script bench\n";
    std::int64_t written = 2;
    for (std::int64_t block = 0; written + 10 <= lines; ++block, written += 10) {
        const std::string wave = std::to_string(block % kWaveformCount);
        for (const std::string& line : {
                 "  generate w" + wave + " subset(0, 64) Marker0(0, 16) Marker1(32)",
                 "  // block " + std::to_string(block),
                 std::string("  clear ScriptTrigger0"),
                 std::string("  repeat 4"),
                 "    generate w" + wave + " marker2(8)",
                 std::string("    wait 16"),
                 std::string("  end repeat"),
                 std::string("  wait until ScriptTrigger1"),
                 "  generate w" + wave,
                 std::string("  clear StartTrigger"),
             }) {
            text.append(line).push_back('\n');
        }
    }
    for (; written < lines; ++written)
        text.append("  generate w0\n");
    return text.append("end script\n");
}

void addWaveforms(qxtest::ScriptProcessorFixture& fixture) {
    for (int i = 0; i < kWaveformCount; ++i) {
        std::string name = "w";
        fixture.addWaveform(name.append(std::to_string(i)), 256, 512u * i);
    }
}

void BM_CompileScript(benchmark::State& state) {
    const std::string text = generatedScript(state.range(0));
    qxtest::ScriptProcessorFixture fixture;
    std::vector<qxwgen::CompiledScript> scripts;
    for (auto _ : state) {
        fixture.processor.compile(text, scripts);
        benchmark::DoNotOptimize(scripts.data());
    }
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                   benchmark::Counter::kIsIterationInvariantRate);
    state.SetComplexityN(state.range(0));
}

void BM_CompileAndTranslateScript(benchmark::State& state) {
    const std::string text = generatedScript(state.range(0));
    qxtest::ScriptProcessorFixture fixture;
    addWaveforms(fixture);
    std::vector<qxwgen::CompiledScript> scripts;
    qxwgen::ScriptEntry entry;
    for (auto _ : state) {
        fixture.processor.compile(text, scripts);
        fixture.processor.translate(scripts.front(), fixture.waveforms, entry);
        benchmark::DoNotOptimize(entry.instructions.data());
    }
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                   benchmark::Counter::kIsIterationInvariantRate);
    state.counters["instructions"] = static_cast<double>(entry.instructions.size());
    state.SetComplexityN(state.range(0));
}

// Processor time, as the benchmark library reports it, so that other load on the machine does not count.
double secondsToCompile(qxtest::ScriptProcessorFixture& fixture, const std::string& text,
                        std::vector<qxwgen::CompiledScript>& scripts) {
    const std::clock_t start = std::clock();
    fixture.processor.compile(text, scripts);
    benchmark::DoNotOptimize(scripts.data());
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// One untimed compile of the text first, so that the timed one runs warm on results of its own length.
double secondsToCompileWarm(qxtest::ScriptProcessorFixture& fixture, const std::string& text,
                            std::vector<qxwgen::CompiledScript>& scripts) {
    secondsToCompile(fixture, text, scripts);
    return secondsToCompile(fixture, text, scripts);
}

void BM_CompileScript100kVs10k(benchmark::State& state) {
    constexpr std::int64_t kShort = 10000;
    constexpr std::int64_t kLong = 100000;
    const std::string shortText = generatedScript(kShort);
    const std::string longText = generatedScript(kLong);
    qxtest::ScriptProcessorFixture fixture;
    std::vector<qxwgen::CompiledScript> scripts;
    double shortSeconds = 0;
    double longSeconds = 0;
    for (auto _ : state) {
        shortSeconds += secondsToCompileWarm(fixture, shortText, scripts);
        longSeconds += secondsToCompileWarm(fixture, longText, scripts);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["ratio_100k_vs_10k"] = longSeconds / shortSeconds;
    state.counters["goal_ratio"] = static_cast<double>(kLong) / kShort;
    state.counters["lines/s_10k"] = kShort * iterations / shortSeconds;
    state.counters["lines/s_100k"] = kLong * iterations / longSeconds;
}

BENCHMARK(BM_CompileScript)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_CompileAndTranslateScript)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_CompileScript100kVs10k)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
