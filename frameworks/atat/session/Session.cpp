/*
 * Counts the holders of a session and lets a holder wait until the others are gone. The count is
 * an atomic apart from the mutex, so references can come and go while a call holds the lock.
 * Waiting only polls the count.
 */
#include "frameworks/atat/session/Session.h"

#include <chrono>
#include <thread>

#include "foundation/qxtrace/Sdbg.h"

namespace atat {
namespace {

// At 5 ms a poll, 1001 polls give one trace line about every 5 seconds.
constexpr int kPollsPerComplaint = 1001;
constexpr auto kPollInterval = std::chrono::microseconds(5000);
constexpr std::int32_t kStuckTraceLevel = 0x4000;

void traceSeeminglyStuck() {
    qxsdbg::printLineAtLevel(kStuckTraceLevel, {__FILE__, __LINE__, "\n"},
                             "Session::waitUntilRefCountIsOne - Seemingly stuck.");
}

}  // namespace

Session::Session() = default;

Session::~Session() = default;

std::int32_t Session::takeReference() {
    return referenceCount_.fetch_add(1) + 1;
}

std::int32_t Session::dropReference() {
    // fetch_sub answers the old count, so just one thread gets 0 here; the local stays readable
    // after the delete.
    const std::int32_t remaining = referenceCount_.fetch_sub(1) - 1;
    if (remaining == 0)
        delete this;
    return remaining;
}

void Session::lock() {
    mutex_.lock();
}

void Session::unlock() {
    mutex_.unlock();
}

void Session::waitUntilRefCountIsOne() const {
    waitUntilRefCountIsOne(std::chrono::steady_clock::time_point::max());
}

bool Session::waitUntilRefCountIsOne(std::chrono::steady_clock::time_point deadline) const {
    for (int poll = 1;; ++poll) {
        // Tested before the deadline, so a deadline already past still gets one look at the count.
        if (referenceCount_.load() <= 1)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kPollInterval);
        if (poll == kPollsPerComplaint) {
            traceSeeminglyStuck();
            poll = 0;
        }
    }
}

}  // namespace atat
