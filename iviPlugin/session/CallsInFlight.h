#pragma once

#include <atomic>
#include <cstdint>

namespace qxVelmarQXFgenPlugin {

// The calls from outside in flight on one plug-in session, counted so that a close at exit can bar new
// ones: while the session is barred, new calls are refused. Every counted call holds the IVI session lock
// throughout, so a closer that holds that lock and finds the session idle has it to itself. Any thread; a
// call costs two atomic operations and allocates nothing.
class CallsInFlight {
public:
    CallsInFlight() = default;
    CallsInFlight(const CallsInFlight&) = delete;
    CallsInFlight& operator=(const CallsInFlight&) = delete;

    // Counts one call; false, counting nothing, while the session is barred.
    bool enter();
    void leave();

    void bar();
    void lift();
    // Barred, and no call counted (the closer's own included).
    bool barredAndIdle() const;

private:
    static constexpr std::uint32_t kBarred = 0x80000000u;

    std::atomic<std::uint32_t> state_{0};
};

}  // namespace qxVelmarQXFgenPlugin
