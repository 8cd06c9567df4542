// Case-insensitive comparison of ASCII names, which the terminal and attribute lookups run on every
// call, against the C library's strcasecmp over the same pairs. Read the ratio of the two in one run.
#include <benchmark/benchmark.h>

#include <strings.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/caseFolding/CaseFolding.h"

namespace {

// Pairs as lookups meet them: equal ignoring case (full scan), differing late, differing early.
std::vector<std::pair<std::string, std::string>> asciiPairs() {
    const char* names[] = {"PXI_Trig0", "PFI1",  "ScriptTrigger3", "Marker2", "OnboardRefClock",
                           "PXI_Star",  "ClkIn", "DDC_ClkIn",      "SyncOut", "ExportedSampleClockTimebase"};
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const char* name : names) {
        std::string upper = name;
        for (char& c : upper)
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        std::string late = name;
        late.back() = static_cast<char>(late.back() + 1);
        pairs.emplace_back(name, upper);
        pairs.emplace_back(name, late);
        pairs.emplace_back(name, std::string("Q") + name);
    }
    return pairs;
}

void BM_CompareIgnoringCaseAscii(benchmark::State& state) {
    const auto pairs = asciiPairs();
    for (auto _ : state) {
        for (const auto& [a, b] : pairs)
            benchmark::DoNotOptimize(qxsstutf8::compareIgnoringCase(a.c_str(), b.c_str()));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pairs.size()));
}
BENCHMARK(BM_CompareIgnoringCaseAscii);

void BM_StrcasecmpAscii(benchmark::State& state) {
    const auto pairs = asciiPairs();
    for (auto _ : state) {
        for (const auto& [a, b] : pairs)
            benchmark::DoNotOptimize(strcasecmp(a.c_str(), b.c_str()));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pairs.size()));
}
BENCHMARK(BM_StrcasecmpAscii);

// For scale: names with folded letters outside ASCII take the general path.
void BM_CompareIgnoringCaseNonAscii(benchmark::State& state) {
    const std::string a =
        "Stra\xC3\x9F"
        "enbahn\xC3\x84nderung";
    const std::string b = "STRASSENBAHN\xC3\xA4NDERUNG";
    for (auto _ : state)
        benchmark::DoNotOptimize(qxsstutf8::compareIgnoringCase(a, b));
}
BENCHMARK(BM_CompareIgnoringCaseNonAscii);

}  // namespace
