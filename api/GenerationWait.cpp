/*
 * Polls a caller-supplied done test against a monotonic deadline and raises a time-out error when
 * the generation is still running at the end. The argument check comes first, so a bad maxTime is
 * refused on a simulated board too.
 */
#include "api/GenerationWait.h"

#include <sched.h>

#include <chrono>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {

namespace {

// -1 becomes a duration that never runs out in practice.
std::chrono::nanoseconds waitDuration(std::int32_t maxTime) {
    // Widening -1 to 64 bits gives 2^64 - 1, which is above the limit below and is clamped to the
    // longest duration; 5 becomes 5000000 ns.
    const auto milliseconds = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxTime));
    constexpr std::uint64_t kLongest = static_cast<std::uint64_t>(std::chrono::nanoseconds::max().count());
    return std::chrono::nanoseconds(milliseconds > kLongest / 1000000u ? kLongest : milliseconds * 1000000u);
}

}  // namespace

void waitUntilDone(std::int32_t maxTime, bool simulated, const std::function<bool()>& isDone) {
    if (maxTime < -1) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_PARAMETER, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageString("kUsageTypeParameterName", "maxTime")
                .addUsageInt32("kUsageTypeInvalidValue", maxTime)
                .addUsageInt32("kUsageTypeMinValue", -1);
        });
    }
    if (simulated)
        return;
    if (maxTime != 0) {
        const auto duration = waitDuration(maxTime);
        const auto start = std::chrono::steady_clock::now();
        while (!isDone()) {
            ::sched_yield();
            if (std::chrono::steady_clock::now() - start >= duration)
                break;
        }
    }
    // Asking again lets a generation that finished during the last yield count as done.
    if (!isDone())
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorOperationTimedOut);
}

}  // namespace qxVelmarQXFgenPlugin
