// One attribute write through the exported qxFgenVelmar_SetAttribute functions (export frame, IVI engine,
// repeated-capability lookup, write callback, attribute object, dependency marking) against a direct set
// of the same attribute object on the same session. Each iteration times a batch of direct sets and then
// a batch of exported sets of the same values, so both sides run in the same loop structure and warm
// state; "export_vs_direct" is the ratio of the two, printed beside its goal ("goal_ratio", at most 10).
// Cases: the burst count (a ViInt32 of the whole session, channel ""), the sample rate on "" (a
// per-channel ViReal64 written on both channels, against a direct set of each channel's object) and the
// arbitrary gain of channel "0" (a per-channel ViReal64, the channel name expanded on every call).
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "api/include/qxFgenVelmar.h"
#include "api/include/qxFgenVelmarAttributes.h"
#include "iviPlugin/session/PluginSessionRegistry.h"
#include "iviPlugin/session/Session.h"
#include "iviPlugin/session/ViSessionManager.h"
#include "miivi/errors/ErrorAccessor.h"
#include "session/QXFgenSession.h"
#include "tests/qxslid/SharedStateFixture.h"

namespace {

constexpr int kBatch = 1000;
constexpr double kGoalRatio = 10.0;

class BenchSession {
public:
    static BenchSession& get() {
        static BenchSession session;
        return session;
    }
    ViSession vi() const { return vi_; }
    template <typename T>
    iattr::PublicAPIAttributeInterface<T>& attribute(ViAttr id, const char* channel) {
        return qxVelmarQXFgenPlugin::findPublicAPIAttribute<T>(
            qxVelmarQXFgenPlugin::getSession(vi_)->driverSession().attributeRegistry(), id, channel);
    }

private:
    BenchSession() {
        qxslidtest::SharedStateFixture::pointSharedStateAt(sharedState_);
        qxVelmarQXFgenPlugin::OpenContext context;
        context.errorAccessor = &miivi::errorAccessor();
        qxVelmarQXFgenPlugin::ViSessionManager::initWithOptionString(
            "PXI1Slot2", "Simulate=1,DriverSetup=Model:6634 (2CH)", context, &vi_);
    }

    ~BenchSession() { std::filesystem::remove_all(sharedState_); }

    static std::string makeTemporaryDirectory() {
        std::string path = (std::filesystem::temp_directory_path() / "qx-attribute-set-XXXXXX").string();
        return ::mkdtemp(path.data()) ? path : std::string();
    }

    std::string sharedState_ = makeTemporaryDirectory();
    ViSession vi_ = VI_NULL;
};

ViStatus exportedSet(ViSession vi, const char* channel, ViAttr id, ViInt32 value) {
    return qxFgenVelmar_SetAttributeViInt32(vi, channel, id, value);
}
ViStatus exportedSet(ViSession vi, const char* channel, ViAttr id, ViReal64 value) {
    return qxFgenVelmar_SetAttributeViReal64(vi, channel, id, value);
}

// Thread CPU time, so that other work on a shared machine does not skew the ratio.
double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Two valid values alternate, so that every write is a change.
// The exported write names `channel`; the direct sets write the attribute object of each name it expands
// to (`objectChannels`).
template <typename T>
void exportedVsDirectSet(benchmark::State& state, ViAttr id, const char* channel,
                         std::initializer_list<const char*> objectChannels, T first, T second) {
    BenchSession& session = BenchSession::get();
    std::vector<iattr::PublicAPIAttributeInterface<T>*> attributes;
    for (const char* name : objectChannels)
        attributes.push_back(&session.attribute<T>(id, name));
    double directSeconds = 0;
    double exportSeconds = 0;
    long failures = 0;
    for (auto _ : state) {
        double start = cpuSeconds();
        for (int i = 0; i < kBatch; ++i) {
            for (iattr::PublicAPIAttributeInterface<T>* attribute : attributes)
                attribute->set(i % 2 == 0 ? first : second);
        }
        directSeconds += cpuSeconds() - start;
        start = cpuSeconds();
        for (int i = 0; i < kBatch; ++i) {
            if (exportedSet(session.vi(), channel, id, i % 2 == 0 ? first : second) != VI_SUCCESS)
                ++failures;
        }
        const double exported = cpuSeconds() - start;
        exportSeconds += exported;
        state.SetIterationTime(exported);
    }
    if (failures != 0)
        state.SkipWithError("the exported write failed");
    const auto sets = static_cast<double>(state.iterations()) * kBatch;
    state.counters["direct_ns"] = directSeconds * 1e9 / sets;
    state.counters["export_ns"] = exportSeconds * 1e9 / sets;
    state.counters["export_vs_direct"] = exportSeconds / directSeconds;
    state.counters["goal_ratio"] = kGoalRatio;
}

void BM_BurstCountOfTheSession(benchmark::State& state) {
    exportedVsDirectSet<ViInt32>(state, QXFGEN_ATTR_BURST_COUNT, "", {""}, 1, 2);
}
BENCHMARK(BM_BurstCountOfTheSession)->UseManualTime();

void BM_SampleRateOfTheSession(benchmark::State& state) {
    exportedVsDirectSet<ViReal64>(state, QXFGEN_ATTR_ARB_SAMPLE_RATE, "", {"0", "1"}, 1e6, 2e6);
}
BENCHMARK(BM_SampleRateOfTheSession)->UseManualTime();

void BM_ArbGainOfChannel0(benchmark::State& state) {
    exportedVsDirectSet<ViReal64>(state, QXFGEN_ATTR_ARB_GAIN, "0", {"0"}, 0.5, 1.0);
}
BENCHMARK(BM_ArbGainOfChannel0)->UseManualTime();

}  // namespace
