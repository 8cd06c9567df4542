// Translating one driver error as the API layer does for a failed call: a fresh translation session
// (and so a fresh Lua state) per message. The baseline creates the session and the driver's translator
// without translating, which shows how much of a message is spent starting the Lua state.
#include <benchmark/benchmark.h>

#include "foundation/identity/DeliverableIdentity.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxhtl/BasicString.h"
#include "foundation/qxxlator/Session.h"
#include "foundation/qxxlator/Translate.h"

namespace {

constexpr std::uint32_t kApiFlags = 0x4000000B;  // static, dynamic and nested, as the API asks

struct DriverError : qxerr::Status {
    DriverError() {
        QXERR_RAISE(*this, static_cast<std::int32_t>(0xBFFA2001), "static_cast<std::int32_t>(0xBFFA2001)")
            .addUsageUInt32("kUsageTypeAttributeIdentifier", 1250001)
            .addUsageString("kUsageTypeChannelName", "1")
            .addUsageEnum("kUsageTypeRequestedValue", 102, 1250001);
    }
};

void BM_TranslateDriverError(benchmark::State& state) {
    const DriverError error;
    for (auto _ : state) {
        qxerr::Status status;
        qxhtl::BasicString text;
        qxxlator::translateStatusToBasicString(error, 0, kApiFlags, text, status);
        benchmark::DoNotOptimize(text.c_str());
        if (status.isError())
            state.SkipWithError(status.detailText());
    }
}
BENCHMARK(BM_TranslateDriverError)->Unit(benchmark::kMicrosecond);

void BM_StartDriverTranslator(benchmark::State& state) {
    for (auto _ : state) {
        qxerr::Status status;
        qxxlator::SessionPtr session = qxxlator::createSession(status);
        benchmark::DoNotOptimize(session->findTranslator(qx::identity::kTranslatorName, status));
        if (status.isError())
            state.SkipWithError(status.detailText());
    }
}
BENCHMARK(BM_StartDriverTranslator)->Unit(benchmark::kMicrosecond);

}  // namespace
