// A session's verify after one attribute change against a full verify of the same warm session: a
// two-channel simulated session's device expert with every builder. BM_FirstFullVerify builds a fresh
// session outside the timed part and times its first resolution of the verification roots, one-time
// costs included. BM_VerifyAfterMarkingEverything marks every attribute of a verified session and
// verifies again: the full resolve of the dependency-tree benchmark, on the driver's own tree.
// BM_VerifyAfterOneChange changes the arbitrary-waveform gain of channel 0 and verifies again, then marks
// everything and verifies again, each timed in the same iteration; it prints the mean of each (change_us,
// full_verify_us) and the ratio of the two (change_vs_full_pct) beside its goal (goal_pct, at most 5%).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "experts/VelmarQXFgenExpert.h"
#include "foundation/constants/AttributeIds.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "hardware/VelmarHardwareFactories.h"
#include "tests/support/NoSessionTransitions.h"

namespace qxVelmarQXFgenPlugin {
namespace {

const std::vector<std::int32_t> kChannels{0, 1};
constexpr std::uint32_t kTwoChannelBoard = 0x78DA;
using attributeId::kArbGain;

// What a driver session hands its expert, and the expert.
class Session {
public:
    Session() {
        expert = std::make_unique<VelmarQXFgenExpert>("", "", context, lock, settings, nodes, machine,
                                                      registry, *board, 0,
                                                      static_cast<std::int32_t>(kTwoChannelBoard), delay);
    }

    void verify() { expert->verificationRoots().resolve(); }
    void markEverything() { registry.setDirty(true); }
    void changeArbGain(double gain) {
        expert->attributes().channels[0]->arbWaveform.node<double>(kArbGain).recruitErrorInfo().setDesired(
            gain);
    }

private:
    ChanCapInfo table{kChannels};
    qxslid::ChannelStringContext context{table};
    ChannelConfigurationLock lock;
    HardwareSettings settings{{0, 1}};
    HardwareSettingsNodes nodes{settings};
    std::shared_ptr<VelmarHardware> board =
        makeSimulatedVelmarHardware(std::vector<std::uint32_t>{0, 1}, kTwoChannelBoard);
    test::NoSessionTransitions transitions;
    amiss::SmartSessionStateTransition machine{qxerr::catalogue::kErrorDeviceIsRunning.code, *board,
                                               transitions};
    atat::AttributeRegistry registry{qxerr::catalogue::ERR_ATTRIBUTE_NOT_SUPPORTED.code,
                                     qxerr::catalogue::ERR_TYPES_DO_NOT_MATCH.code,
                                     qxerr::catalogue::kErrorSoftwareFault.code};
    LockstepCommittedDelay delay;

public:
    std::unique_ptr<VelmarQXFgenExpert> expert;
};

using Clock = std::chrono::steady_clock;

double microsecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void BM_FirstFullVerify(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>();
        state.ResumeTiming();
        session->verify();
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstFullVerify)->Unit(benchmark::kMicrosecond);

void BM_VerifyAfterMarkingEverything(benchmark::State& state) {
    Session session;
    session.verify();
    for (auto _ : state) {
        session.markEverything();
        session.verify();
    }
}
BENCHMARK(BM_VerifyAfterMarkingEverything)->Unit(benchmark::kMicrosecond);

void BM_VerifyAfterOneChange(benchmark::State& state) {
    Session session;
    session.verify();
    long iteration = 0;
    double changeMicroseconds = 0;
    double fullMicroseconds = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        session.changeArbGain(++iteration % 2 == 0 ? 1.0 : 0.5);
        session.verify();
        changeMicroseconds += microsecondsSince(start);
        start = Clock::now();
        session.markEverything();
        session.verify();
        fullMicroseconds += microsecondsSince(start);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["full_verify_us"] = fullMicroseconds / iterations;
    state.counters["change_us"] = changeMicroseconds / iterations;
    state.counters["change_vs_full_pct"] = 100.0 * changeMicroseconds / fullMicroseconds;
    state.counters["goal_pct"] = 5.0;
}
BENCHMARK(BM_VerifyAfterOneChange)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
