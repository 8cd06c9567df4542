#pragma once

#include <semaphore.h>

#include <cstdint>

#include "foundation/qxapal/tStatus.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

// A POSIX semaphore, unnamed and private to the process (a process-local lock). Processes share the
// semaphores of tPipeSemaphore: a named semaphore would lie in the system's folder of named objects,
// where any user can take its name first.
//
// Threads: post, wait and timedWait may be called from any thread on an open semaphore; construction and
// close must not overlap other calls. A semaphore that failed to open holds nothing, and post and wait
// must not be called on it. Destruction closes what is still open.
class tSemaphore {
public:
    // timedWait without limit.
    static constexpr std::uint64_t kWaitForever = 0xFFFFFFFF;

    // With an initial count. A failure leaves nothing open and is merged into the status.
    tSemaphore(std::uint32_t initialCount, nQXAPALS100::tStatus& status);
    ~tSemaphore();
    tSemaphore(const tSemaphore&) = delete;
    tSemaphore& operator=(const tSemaphore&) = delete;

    void post();
    // Waits without limit (again after a signal), reporting nothing.
    void wait();
    // 0 tries once, kWaitForever waits without limit, anything else until the wall-clock time now plus
    // that many milliseconds. True when the semaphore was taken; false with a code otherwise.
    bool timedWait(std::uint64_t milliseconds, nQXAPALS100::tStatus& status);

    void close();
    // Only in a child made by fork, on a semaphore that was open: the count as made, whatever threads of
    // the parent held.
    void reopenInForkedChild(std::uint32_t count);

    bool isOpen() const { return semaphore_ != nullptr; }

private:
    sem_t storage_{};
    sem_t* semaphore_ = nullptr;
};

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
