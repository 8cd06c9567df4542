// Translating one driver error as the API layer does for a failed call: a fresh translation session per
// message, whose driver translator takes up the Lua state an earlier message set aside, with the static
// description found in an explanation file. BM_TranslateDriverError prints its processor time per message
// against the goal of 250 us (vs_goal_pct). Baselines: the same message in a fresh Lua state of its own, as
// before states were reused; the same again with every script (the attribute and term tables too) loaded
// into each state, as before table modules were shared; and starting the session and the driver's
// translator without translating, with a kept state and with a fresh one, which shows how much of a
// message was spent starting the state.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/constants/AttributeIds.h"
#include "foundation/identity/DeliverableIdentity.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxhtl/BasicString.h"
#include "foundation/qxxlator/Registration.h"
#include "foundation/qxxlator/Session.h"
#include "foundation/qxxlator/Translate.h"
#include "foundation/qxxlator/lua/LuaTranslator.h"
#include "foundation/qxzylate/ZylatorTranslator.h"

namespace {

constexpr std::uint32_t kApiFlags = 0x4000000B;  // static, dynamic and nested, as the API asks
constexpr std::int32_t kDeviceIsRunning = qxerr::catalogue::kErrorDeviceIsRunning.code;
constexpr char kBenchTranslator[] = "zylator_bench";
constexpr char kUnsharedTranslator[] = "zylator_bench_unshared";
constexpr char kFreshTranslator[] = "zylator_bench_fresh";
constexpr double kGoalMicroseconds = 250;
constexpr int kExplanationSections = 200;

// The driver's translator, registered under a name of its own with explanation directories in a
// temporary folder: the installed shared-data directory is not the benchmark's to fill.
class ExplainedTranslator {
public:
    ExplainedTranslator() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qxxlator-bench-XXXXXX").string();
        directory_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
        writeExplanationFile(directory_ / "mierrors/qxFgen/English/qxFgen-errors.txt");
        settings_ = R"({"qxxlatorlua_xlator":"zylator","qxxlatorlua_settings":{"driverName":"qxFgen",)"
                    R"("qxSharedErrorsDir":")" +
                    (directory_ / "errors").string() + R"(","MIErrorsDir":")" +
                    (directory_ / "mierrors").string() + "\"}}";
    }
    ~ExplainedTranslator() {
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }

    const char* settings() const { return settings_.c_str(); }

private:
    // A file of a driver's size, the code asked for in its middle.
    static void writeExplanationFile(const std::filesystem::path& file) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file);
        out << "<?xml version=\"1.0\">\n<qxdocument>\n";
        for (int i = 0; i < kExplanationSections; ++i) {
            const std::int32_t code = kDeviceIsRunning + i - kExplanationSections / 2;
            out << "<qxerror code=\"" << code << "\">\nThe device cannot do this while it is running " << i
                << ".\nStop the generation first.\n</qxerror>\n";
        }
        out << "</qxdocument>\n";
    }

    std::filesystem::path directory_;
    std::string settings_;
};

const ExplainedTranslator& explainedTranslator() {
    static const ExplainedTranslator translator;
    return translator;
}

const qxxlator::Registration gBenchRegistration(kBenchTranslator, explainedTranslator().settings(),
                                                qxzylate::createZylator);

// The driver's scripts with no table module: each state loads and runs every table it requires.
qxxlator::lua::EmbeddedScripts unsharedScripts() {
    static const std::vector<qxxlator::lua::EmbeddedScript> scripts = [] {
        std::vector<qxxlator::lua::EmbeddedScript> copies(qxzylate::zylatorScripts().begin(),
                                                          qxzylate::zylatorScripts().end());
        for (qxxlator::lua::EmbeddedScript& script : copies)
            script.isTableModule = false;
        return copies;
    }();
    return scripts;
}

qxxlator::Xlator* createUnshared(const char* name, const char* settings, qxerr::Status& status) {
    return qxxlator::lua::createLuaTranslator(name, settings, unsharedScripts(), status);
}

const qxxlator::Registration gUnsharedRegistration(kUnsharedTranslator, explainedTranslator().settings(),
                                                   createUnshared);

// The driver's scripts in a state of their own, closed with the translation session.
qxxlator::Xlator* createFresh(const char* name, const char* settings, qxerr::Status& status) {
    return qxxlator::lua::createLuaTranslator(name, settings, qxzylate::zylatorScripts(), status);
}

const qxxlator::Registration gFreshRegistration(kFreshTranslator, explainedTranslator().settings(),
                                                createFresh);

// A refused change as the attribute layer reports it, rendered by the benchmark's translator.
struct DriverError : qxerr::Status {
    explicit DriverError(const char* translator) {
        ::qxerr::raiseWithContext(*this, static_cast<std::int32_t>(kDeviceIsRunning),
                                  QXERR_SITE("kDeviceIsRunning"))
            .addUsageUInt32("kUsageTypeAttributeIdentifier", qxVelmarQXFgenPlugin::attributeId::kOutputMode)
            .addUsageString("kUsageTypeChannelName", "1")
            .addUsageEnum("kUsageTypeRequestedValue", 102, qxVelmarQXFgenPlugin::attributeId::kOutputMode);
        std::string detail = detailText();
        const std::string driverTranslator = std::string("\"") + qx::identity::kTranslatorName + "\"";
        detail.replace(detail.find(driverTranslator), driverTranslator.size(),
                       std::string("\"") + translator + "\"");
        qxerr::Status::setDetail(*this, detail.c_str());
    }
};

// Processor time, as the benchmark library reports it, so that other load on the machine does not count.
double microsecondsSince(std::clock_t start, long repetitions) {
    return 1e6 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC /
           static_cast<double>(repetitions);
}

void translateDriverErrors(benchmark::State& state, const char* translator) {
    const DriverError error(translator);
    long messages = 0;
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        ++messages;
        qxerr::Status status;
        qxhtl::BasicString text;
        qxxlator::translateStatusToBasicString(error, 0, kApiFlags, text, status);
        benchmark::DoNotOptimize(text.c_str());
        if (status.isError() ||
            std::string(text.c_str()).find("while it is running 100.") == std::string::npos)
            state.SkipWithError(status.isError() ? status.detailText() : "the explanation was not found");
    }
    state.counters["vs_goal_pct"] = 100.0 * microsecondsSince(start, messages) / kGoalMicroseconds;
}

void BM_TranslateDriverErrorTablesPerState(benchmark::State& state) {
    translateDriverErrors(state, kUnsharedTranslator);
}
BENCHMARK(BM_TranslateDriverErrorTablesPerState)->Unit(benchmark::kMicrosecond);

void BM_TranslateDriverErrorFreshState(benchmark::State& state) {
    translateDriverErrors(state, kFreshTranslator);
}
BENCHMARK(BM_TranslateDriverErrorFreshState)->Unit(benchmark::kMicrosecond);

void BM_TranslateDriverError(benchmark::State& state) {
    translateDriverErrors(state, kBenchTranslator);
}
BENCHMARK(BM_TranslateDriverError)->Unit(benchmark::kMicrosecond);

void startTranslators(benchmark::State& state, const char* translator) {
    for (auto _ : state) {
        qxerr::Status status;
        qxxlator::SessionPtr session = qxxlator::createSession(status);
        benchmark::DoNotOptimize(session->findTranslator(translator, status));
        if (status.isError())
            state.SkipWithError(status.detailText());
    }
}

void BM_StartDriverTranslator(benchmark::State& state) {
    startTranslators(state, kBenchTranslator);
}
BENCHMARK(BM_StartDriverTranslator)->Unit(benchmark::kMicrosecond);

void BM_StartFreshDriverTranslator(benchmark::State& state) {
    startTranslators(state, kFreshTranslator);
}
BENCHMARK(BM_StartFreshDriverTranslator)->Unit(benchmark::kMicrosecond);

}  // namespace
