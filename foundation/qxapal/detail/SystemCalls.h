#pragma once

#include <cerrno>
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
