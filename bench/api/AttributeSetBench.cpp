// One attribute write through qxFgenVelmar_SetAttributeViInt32 (export frame, IVI engine, write callback,
// attribute object, dependency marking) against a direct set of the same attribute object. Each run of
// the exported write first times the direct set in a loop of its own and prints it (direct_ns) with the
// ratio of the two (export_vs_direct); the goal is a ratio of at most 10.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "api/include/qxFgenVelmar.h"
#include "foundation/constants/AttributeIds.h"
#include "iviPlugin/session/PluginSessionRegistry.h"
#include "iviPlugin/session/Session.h"
#include "iviPlugin/session/ViSessionManager.h"
#include "miivi/errors/ErrorAccessor.h"
#include "session/QXFgenSession.h"
#include "tests/qxslid/SharedStateFixture.h"

namespace {

// The burst count: an attribute of the whole session that any positive count satisfies.
using qxVelmarQXFgenPlugin::attributeId::kBurstCount;

class BenchSession {
public:
    static BenchSession& get() {
        static BenchSession session;
        return session;
    }
    ViSession vi() const { return vi_; }
    iattr::PublicAPIAttributeInterface<int>& attribute() {
        return qxVelmarQXFgenPlugin::findPublicAPIAttribute<int>(
            qxVelmarQXFgenPlugin::getSession(vi_)->driverSession().attributeRegistry(), kBurstCount, "");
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

// Alternates between two counts so that every write is a change.
int nextCount(long iteration) {
    return 1 + static_cast<int>(iteration & 1);
}

double directSetNanoseconds(iattr::PublicAPIAttributeInterface<int>& attribute, long iterations) {
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < iterations; ++i)
        attribute.set(nextCount(i));
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / static_cast<double>(iterations);
}

void BM_DirectSet(benchmark::State& state) {
    auto& attribute = BenchSession::get().attribute();
    long iteration = 0;
    for (auto _ : state)
        attribute.set(nextCount(iteration++));
}
BENCHMARK(BM_DirectSet);

void BM_ExportedSet(benchmark::State& state) {
    BenchSession& session = BenchSession::get();
    const double directNs = directSetNanoseconds(session.attribute(), 200000);
    long iteration = 0;
    ViStatus failures = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (qxFgenVelmar_SetAttributeViInt32(session.vi(), "", kBurstCount, nextCount(iteration++)) !=
            VI_SUCCESS)
            ++failures;
    }
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    if (failures != 0)
        state.SkipWithError("the exported write failed");
    const double exportNs = elapsed.count() / static_cast<double>(iteration);
    state.counters["direct_ns"] = directNs;
    state.counters["export_vs_direct"] = exportNs / directNs;
}
BENCHMARK(BM_ExportedSet);

}  // namespace
