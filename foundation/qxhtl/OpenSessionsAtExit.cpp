/*
 * Fixes one process-wide exit deadline at the first request, from a limit that can be set
 * beforehand.
 */
#include "foundation/qxhtl/OpenSessionsAtExit.h"

#include <atomic>

namespace qxhtl {
namespace {

constexpr std::chrono::milliseconds kExitWaitLimit = std::chrono::seconds(5);

std::atomic<std::chrono::milliseconds::rep> exitWaitLimit{kExitWaitLimit.count()};

}  // namespace

ExitDeadline exitDeadline() {
    // Computed once: a limit stored after the first call no longer moves it.
    static const ExitDeadline deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(exitWaitLimit.load());
    return deadline;
}

void testing::setExitWaitLimit(std::chrono::milliseconds limit) {
    exitWaitLimit.store(limit.count());
}

}  // namespace qxhtl
