#pragma once

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <ctime>

namespace qxVelmarQXFgenPlugin::nQXAPAL000::detail {

// Repeats a system call that a signal interrupted (-1 with EINTR).
template <typename Call>
auto retryingAfterSignal(Call call) {
    decltype(call()) result;
    do {
        result = call();
    } while (result == -1 && errno == EINTR);
    return result;
}

// What poll takes for a wait until `deadline`: the milliseconds left, rounded up.
inline int pollMillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    return static_cast<int>(std::clamp<decltype(left)>(left, 0, INT_MAX));
}

// The wall-clock time `milliseconds` from now, as the POSIX timed waits take it.
inline timespec realtimeDeadlineAfter(std::uint64_t milliseconds) {
    timespec deadline{};
    ::clock_gettime(CLOCK_REALTIME, &deadline);
    const std::uint64_t nanoseconds =
        static_cast<std::uint64_t>(deadline.tv_nsec) + (milliseconds % 1000) * 1000000;
    deadline.tv_sec += static_cast<time_t>(milliseconds / 1000 + nanoseconds / 1000000000);
    deadline.tv_nsec = static_cast<long>(nanoseconds % 1000000000);
    return deadline;
}

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000::detail
