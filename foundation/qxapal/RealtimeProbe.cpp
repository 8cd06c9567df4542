/*
 * Reads a one-character flag file at most once per probe and serves the cached answer afterwards,
 * using an atomic flag for the fast path and a one-bit lock for threads that race on the first
 * call.
 */
#include "foundation/qxapal/RealtimeProbe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace CodeMart {
namespace {

constexpr std::uint64_t kBusyBit = 1;
constexpr std::uint64_t kLongestWait = 100;

}  // namespace

bool tRealtimeProbe::isRealtime() {
    if (done_.load(std::memory_order_acquire))
        return result_;
    // fetch_or returns the previous value, so the thread that finds the bit clear owns the lock.
    // Waiters sleep 0, 1, 2 and so on up to 100 ms between tries.
    for (std::uint64_t wait = 0; spin_.fetch_or(kBusyBit, std::memory_order_acquire) & kBusyBit;) {
        sleepMilliseconds(wait);
        if (wait < kLongestWait)
            ++wait;
    }
    // A thread that waited for the lock finds the flag set here and skips a second read.
    if (!done_.load(std::memory_order_relaxed)) {
        result_ = readFlagFile();
        done_.store(true, std::memory_order_release);
    }
    spin_.exchange(0, std::memory_order_release);
    return result_;
}

bool tRealtimeProbe::readFlagFile() const {
    const int file = ::open(flagFile_.c_str(), O_RDONLY | O_CLOEXEC);
    if (file == -1)
        return false;
    char flag = 0;
    const bool realtime = ::read(file, &flag, 1) == 1 && flag == '1';
    ::close(file);
    return realtime;
}

bool isRealtimeKernel() {
    // Never destroyed: a call still running while the process exits may sleep.
    static tRealtimeProbe& probe = *new tRealtimeProbe("/sys/kernel/realtime");
    return probe.isRealtime();
}

void sleepMilliseconds(std::uint64_t milliseconds) {
    // 1500 ms becomes 1 s and 500000000 ns.
    timespec remaining{static_cast<time_t>(milliseconds / 1000),
                       static_cast<long>(milliseconds % 1000) * 1000000};
    while (::clock_nanosleep(CLOCK_MONOTONIC, 0, &remaining, &remaining) == EINTR) {
    }
}

}  // namespace CodeMart
