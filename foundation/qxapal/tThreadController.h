#pragma once

#include <pthread.h>

#include <cstdint>
#include <memory>

#include "foundation/qxapal/tStatus.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

// The body of a thread.
class iThread {
public:
    virtual ~iThread() = default;
    virtual void run() = 0;
};

// Runs one iThread on a POSIX thread of its own, named and with an optional real-time priority.
//
// Threads: start, startWithPriority and join are called by the owner's thread only; the new thread reads
// only the target and its name. The destructor neither joins nor detaches: owners join first. The target
// is not owned and must outlive the thread.
class tThreadController {
public:
    tThreadController() = default;
    virtual ~tThreadController() = default;
    tThreadController(const tThreadController&) = delete;
    tThreadController& operator=(const tThreadController&) = delete;

    // Normal scheduling, under this library's thread name.
    void start(iThread* target, nQXAPALS100::tStatus& status);
    // Priority 1 or more asks for SCHED_RR at that priority, otherwise SCHED_OTHER; the scheduling is
    // explicit either way. The kernel keeps the first 15 characters of the name.
    void startWithPriority(iThread* target, std::int32_t priority, const char* name,
                           nQXAPALS100::tStatus& status);
    // Waits for the thread when one was started and not yet joined.
    void join();

    bool isRunning() const { return running_; }

private:
    pthread_t thread_{};
    iThread* target_ = nullptr;
    bool running_ = false;
    bool joinable_ = false;
};

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
