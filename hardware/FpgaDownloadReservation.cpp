/*
 * Polls the kernel driver for a board reservation against a monotonic deadline. The caller picks
 * the reservation by passing a pointer to a proxy method, so one loop serves them all. A
 * successful reserve is to be paired with a release by the caller, as nothing here gives it back.
 */
#include "hardware/FpgaDownloadReservation.h"

#include <sched.h>

#include <limits>

#include "foundation/qxapal/ThrowingAPALStatus.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxtime/MonotonicClock.h"

namespace qxVelmarQXFgenPlugin {
namespace {

std::uint64_t deadlineAfter(std::uint64_t timeoutMs) {
    constexpr std::uint64_t kNanosecondsPerMs = 1000000;
    const std::uint64_t now = nQXAPAL000::getMonotonicNanoseconds();
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max();
    // Both the conversion and the sum stop at the 64-bit maximum instead of wrapping, since a
    // wrapped deadline would lie in the past and end the wait at once. 10000 ms becomes
    // 10,000,000,000 ns.
    const std::uint64_t timeout =
        timeoutMs > limit / kNanosecondsPerMs ? limit : timeoutMs * kNanosecondsPerMs;
    return timeout > limit - now ? limit : now + timeout;
}

bool tryOnce(VelmarDriverProxyInterface& proxy, TryReserveMethod tryReserve) {
    // A new status for each attempt; a driver error it has collected is raised as it goes out of
    // scope.
    qxerr::ThrowingAPALStatus status;
    return (proxy.*tryReserve)(status);
}

}  // namespace

void waitForReservation(VelmarDriverProxyInterface& proxy, TryReserveMethod tryReserve,
                        std::uint64_t timeoutMs, const char* timeoutComment) {
    nQXAPAL000::initializeTimer();
    const std::uint64_t deadline = deadlineAfter(timeoutMs);
    for (;;) {
        // Read before the attempt, so a timeout is raised only after a try that began at or past
        // the deadline, even if the thread was held up in between.
        const bool expired = nQXAPAL000::getMonotonicNanoseconds() >= deadline;
        if (tryOnce(proxy, tryReserve))
            return;
        sched_yield();
        if (expired)
            QXERR_THROW_ENTRY(qxerr::catalogue::kErrorOperationTimedOut,
                              [&](qxerr::ElaborationBuilder& b) { b.addComment(timeoutComment); });
    }
}

void reserveFpgaDownload(const std::shared_ptr<VelmarDriverProxyInterface>& proxy) {
    waitForReservation(*proxy, &VelmarDriverProxyInterface::tryReserveFpgaDownload,
                       kFpgaDownloadReservationTimeoutMs, "Failed to reserve FPGA download in due time.");
}

void releaseFpgaDownloadReservation(const std::shared_ptr<VelmarDriverProxyInterface>& proxy) {
    qxerr::ThrowingAPALStatus status;
    proxy->releaseFpgaDownload(status);
}

}  // namespace qxVelmarQXFgenPlugin
