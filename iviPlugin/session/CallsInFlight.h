#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace qxVelmarQXFgenPlugin {

// The calls from outside in flight on one plug-in session, counted so that a close can wait for them
// with a limit (the IVI session lock has no wait with a limit). While the close bars the session, new calls
// are refused; once the count is 0 the session is the closer's. Any thread; a call costs two atomic
// operations and allocates nothing.
class CallsInFlight {
public:
    CallsInFlight() = default;
    CallsInFlight(const CallsInFlight&) = delete;
    CallsInFlight& operator=(const CallsInFlight&) = delete;

    // Counts one call; false, counting nothing, while the session is barred.
    bool enter();
    void leave();

    // Bars new calls and waits, polling every 5 ms, until none is in flight: true then, with the session
    // still barred. At the deadline the bar is lifted again and the answer is false.
    bool barOnceIdle(std::chrono::steady_clock::time_point deadline);

private:
    static constexpr std::uint32_t kBarred = 0x80000000u;

    std::atomic<std::uint32_t> state_{0};
};

}  // namespace qxVelmarQXFgenPlugin
