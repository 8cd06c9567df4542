// The calibration store's derived data for a two-channel board with cubic flatness polynomials.
//
// BM_RebuildDerivedData rebuilds every channel's attenuation, offset and flatness tables, as the first
// query after a calibration change does. BM_CalculateGainAndOffsetSettings runs the calculator in sine
// mode for a frequency list of the given length; BM_EvaluateFlatnessPolynomialBaseline evaluates the
// same polynomial at the same frequencies, the one step per frequency that the calculator cannot skip,
// so the two times read as the calculator's cost per frequency over that floor.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "qxVelmarCalData/VelmarCalData.h"

namespace {

using qxvelmarcaldata::VelmarCalData;

const std::vector<double> kCubicBase{0.05, 0.01, -0.0002, 0.0000008};

VelmarCalData storeWithFlatness() {
    VelmarCalData store = qxvelmarcaldata::createDefaultCalData({0, 1});
    store.getChannelFlatnessCorrectionCoefficients().resize(2);
    const std::vector<double> zeros(16 * 4, 0.0);
    for (std::uint32_t channel : {0u, 1u}) {
        store.setFlatnessCorrectionCoefficients(channel, kCubicBase.data(), 4, zeros.data(), zeros.data(), 16,
                                                zeros.data(), 5, zeros.data(), 4);
    }
    return store;
}

std::vector<double> frequencyList(std::int64_t count) {
    std::vector<double> frequencies;
    for (std::int64_t i = 0; i < count; ++i)
        frequencies.push_back(1e5 + 79e6 * static_cast<double>(i) / static_cast<double>(count));
    return frequencies;
}

void BM_RebuildDerivedData(benchmark::State& state) {
    VelmarCalData store = storeWithFlatness();
    for (auto _ : state) {
        store.derivedDataStale = true;
        store.rebuildDerivedData();
    }
}
BENCHMARK(BM_RebuildDerivedData);

void BM_CalculateGainAndOffsetSettings(benchmark::State& state) {
    VelmarCalData store = storeWithFlatness();
    const std::vector<double> frequencies = frequencyList(state.range(0));
    qxvelmarkbdtypes::AfeGainSettings configuration{};
    std::uint16_t offsetDacCode = 0;
    std::vector<qxvelmarkbdtypes::DigitalCorrectionSettings> corrections;
    std::vector<double> amplitudes;
    std::vector<double> offsets;
    for (auto _ : state) {
        store.calculateGainAndOffsetSettings(0, false, true, false, frequencies, 1.0, 0.1, 1.0, 1.0, true,
                                             configuration, offsetDacCode, corrections, amplitudes, offsets);
        benchmark::DoNotOptimize(corrections.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CalculateGainAndOffsetSettings)->Arg(1)->Arg(1000);

void BM_EvaluateFlatnessPolynomialBaseline(benchmark::State& state) {
    VelmarCalData store = storeWithFlatness();
    const std::vector<double> frequencies = frequencyList(state.range(0));
    for (auto _ : state) {
        for (double frequency : frequencies)
            benchmark::DoNotOptimize(store.evaluateFlatnessCorrection(0, false, 37, frequency));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EvaluateFlatnessPolynomialBaseline)->Arg(1)->Arg(1000);

}  // namespace
