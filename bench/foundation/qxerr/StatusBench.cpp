// Raising an error and folding it into a caller's status, against the success path that every call
// takes. Read the ratio of the two in one run.
#include <benchmark/benchmark.h>

#include "foundation/qxerr/ElaborationBuilder.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/Status.h"

namespace {

void BM_SuccessPath(benchmark::State& state) {
    for (auto _ : state) {
        qxerr::Status callee;
        qxerr::Status::setCode(callee, 0);
        qxerr::Status caller;
        qxerr::Status::mergeFrom(caller, callee);
        benchmark::DoNotOptimize(caller.code);
    }
}
BENCHMARK(BM_SuccessPath);

void BM_RaiseAndMerge(benchmark::State& state) {
    for (auto _ : state) {
        qxerr::Status callee;
        QXERR_RAISE_ENTRY(callee, qxerr::catalogue::ERR_NULL_POINTER_ivierrors)
            .addUsageString("kUsageTypeParameterName", "vi");
        qxerr::Status caller;
        qxerr::Status::mergeFrom(caller, callee);
        benchmark::DoNotOptimize(caller.detail);
    }
}
BENCHMARK(BM_RaiseAndMerge);

void BM_RaiseAndThrow(benchmark::State& state) {
    for (auto _ : state) {
        try {
            QXERR_THROW_ENTRY(qxerr::catalogue::ERR_NULL_POINTER_ivierrors);
        } catch (const qxerr::Exception& e) {
            benchmark::DoNotOptimize(e.code());
        }
    }
}
BENCHMARK(BM_RaiseAndThrow);

}  // namespace
