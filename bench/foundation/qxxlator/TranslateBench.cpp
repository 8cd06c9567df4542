// Translating one driver error as the API layer does for a failed call: a fresh translation session
// (and so a fresh Lua state) per message, with the static description found in an explanation file.
// The baseline creates the session and the driver's translator without translating, which shows how
// much of a message is spent starting the Lua state.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/identity/DeliverableIdentity.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxhtl/BasicString.h"
#include "foundation/qxxlator/Registration.h"
#include "foundation/qxxlator/Session.h"
#include "foundation/qxxlator/Translate.h"
#include "foundation/qxzylate/ZylatorTranslator.h"

namespace {

constexpr std::uint32_t kApiFlags = 0x4000000B;  // static, dynamic and nested, as the API asks
constexpr std::int32_t kDeviceIsRunning = static_cast<std::int32_t>(0xBFFA2001);
constexpr char kBenchTranslator[] = "zylator_bench";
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

// A refused change as the attribute layer reports it, rendered by the benchmark's translator.
struct DriverError : qxerr::Status {
    DriverError() {
        QXERR_RAISE(*this, kDeviceIsRunning, "kDeviceIsRunning")
            .addUsageUInt32("kUsageTypeAttributeIdentifier", 1250001)
            .addUsageString("kUsageTypeChannelName", "1")
            .addUsageEnum("kUsageTypeRequestedValue", 102, 1250001);
        std::string detail = detailText();
        const std::string driverTranslator = std::string("\"") + qx::identity::kTranslatorName + "\"";
        detail.replace(detail.find(driverTranslator), driverTranslator.size(),
                       std::string("\"") + kBenchTranslator + "\"");
        qxerr::Status::setDetail(*this, detail.c_str());
    }
};

void BM_TranslateDriverError(benchmark::State& state) {
    const DriverError error;
    for (auto _ : state) {
        qxerr::Status status;
        qxhtl::BasicString text;
        qxxlator::translateStatusToBasicString(error, 0, kApiFlags, text, status);
        benchmark::DoNotOptimize(text.c_str());
        if (status.isError() ||
            std::string(text.c_str()).find("while it is running 100.") == std::string::npos)
            state.SkipWithError(status.isError() ? status.detailText() : "the explanation was not found");
    }
}
BENCHMARK(BM_TranslateDriverError)->Unit(benchmark::kMicrosecond);

void BM_StartDriverTranslator(benchmark::State& state) {
    for (auto _ : state) {
        qxerr::Status status;
        qxxlator::SessionPtr session = qxxlator::createSession(status);
        benchmark::DoNotOptimize(session->findTranslator(kBenchTranslator, status));
        if (status.isError())
            state.SkipWithError(status.detailText());
    }
}
BENCHMARK(BM_StartDriverTranslator)->Unit(benchmark::kMicrosecond);

}  // namespace
