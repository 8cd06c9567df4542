// A refused attribute read through the deliverable as a program calls it, against the same attribute read
// as it should be: a refusal reports its elaboration to the engine, the text of the refusal in the
// caller's language, so what it costs beyond the accepted read is its message. Cases: the accepted read
// (the baseline), the refused read (a ViSession read of a ViBoolean attribute), and the refused read
// followed by qxFgenVelmar_GetError, as a program that shows the refusal reads it. Each reports its
// processor time per call.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "api/include/qxFgenVelmar.h"
#include "api/include/qxFgenVelmarAttributes.h"

namespace {

constexpr char kChannel[] = "0";

class SimulatedSession {
public:
    static SimulatedSession& get() {
        static SimulatedSession session;
        return session;
    }
    ViSession vi() const { return vi_; }
    bool opened() const { return opened_; }

private:
    SimulatedSession() {
        std::string resource = "PXI1Slot2";
        opened_ = qxFgenVelmar_InitWithOptions(resource.data(), VI_FALSE, VI_TRUE,
                                               "Simulate=1,DriverSetup=Model:6634 (2CH)", &vi_) == VI_SUCCESS;
    }
    ~SimulatedSession() {
        if (opened_)
            qxFgenVelmar_close(vi_);
    }

    ViSession vi_ = VI_NULL;
    bool opened_ = false;
};

// Processor time, as the benchmark library reports it, so that other load on the machine does not count.
double microsecondsSince(std::clock_t start, long calls) {
    return 1e6 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / static_cast<double>(calls);
}

ViStatus acceptedRead(ViSession vi) {
    ViBoolean value = VI_FALSE;
    return qxFgenVelmar_GetAttributeViBoolean(vi, kChannel, QXFGEN_ATTR_OUTPUT_ENABLED, &value);
}

ViStatus refusedRead(ViSession vi) {
    ViSession value = VI_NULL;
    return qxFgenVelmar_GetAttributeViSession(vi, kChannel, QXFGEN_ATTR_OUTPUT_ENABLED, &value);
}

// The refusal's code and text, as a program reads them after the call.
ViStatus refusedReadWithItsError(ViSession vi) {
    const ViStatus refused = refusedRead(vi);
    ViStatus code = VI_SUCCESS;
    ViChar description[1024] = {};
    qxFgenVelmar_GetError(vi, &code, sizeof description, description);
    benchmark::DoNotOptimize(description);
    return code == refused ? refused : VI_SUCCESS;
}

// `refused` says whether the call must fail: a call that answers otherwise stops the case.
void timeCalls(benchmark::State& state, ViStatus (*call)(ViSession), bool refused) {
    SimulatedSession& session = SimulatedSession::get();
    if (!session.opened()) {
        state.SkipWithError("the simulated session did not open");
        return;
    }
    long calls = 0;
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        ++calls;
        if ((call(session.vi()) < 0) != refused) {
            state.SkipWithError(refused ? "the read was not refused" : "the read was refused");
            break;
        }
    }
    state.counters["cpu_us_per_call"] = microsecondsSince(start, calls);
}

void BM_AcceptedRead(benchmark::State& state) {
    timeCalls(state, acceptedRead, false);
}
BENCHMARK(BM_AcceptedRead)->Unit(benchmark::kMicrosecond);

void BM_RefusedRead(benchmark::State& state) {
    timeCalls(state, refusedRead, true);
}
BENCHMARK(BM_RefusedRead)->Unit(benchmark::kMicrosecond);

void BM_RefusedReadWithItsError(benchmark::State& state) {
    timeCalls(state, refusedReadWithItsError, true);
}
BENCHMARK(BM_RefusedReadWithItsError)->Unit(benchmark::kMicrosecond);

}  // namespace
