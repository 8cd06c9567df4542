#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace qxVelmarQXFgenPlugin {

// The calls from outside in flight on one plug-in session, counted so that a close can wait for them
// with a limit (the IVI session lock has no wait with a limit). While the close bars the session, new calls
// are refused; once the count is 0 the session is the closer's. Any thread; a call costs two atomic
// operations and allocates nothing.
//
// The levels of the IVI session lock that the application took itself (LockSession) are counted too: a
// close waits for them as for calls in flight, and their release is not barred. Only the thread that holds
// the IVI session lock counts or releases a level, so one thread at a time holds them all.
class CallsInFlight {
public:
    CallsInFlight() = default;
    CallsInFlight(const CallsInFlight&) = delete;
    CallsInFlight& operator=(const CallsInFlight&) = delete;

    // Counts one call; false, counting nothing, while the session is barred.
    bool enter();
    void leave();

    // By the thread that holds the IVI session lock, inside a call: one level taken by the application.
    void applicationLocked();
    // By that thread: one level released; nothing when it holds none.
    void applicationUnlocked();

    // Bars new calls and waits, polling every 5 ms, until none is in flight and no other thread holds a
    // level of the application's: true then, with the session still barred. At the deadline the bar is
    // lifted again and the answer is false.
    bool barOnceIdle(std::chrono::steady_clock::time_point deadline);

private:
    static constexpr std::uint32_t kBarred = 0x80000000u;

    bool idleForCaller() const;

    std::atomic<std::uint32_t> state_{0};
    // The holder is stored before the first level is counted, so a count seen names its holder.
    std::atomic<std::uint32_t> applicationLevels_{0};
    std::atomic<std::thread::id> applicationHolder_{};
};

}  // namespace qxVelmarQXFgenPlugin
