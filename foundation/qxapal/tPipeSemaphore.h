#pragma once

#include <cstdint>

#include "foundation/qxapal/tStatus.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

// A counting semaphore that processes share through a FIFO, each holding it open for reading and
// writing: a post puts one byte into the pipe, a wait takes one out. The count lives in the pipe, so it
// lasts while some process has the FIFO open and goes with the last one; a post into a full pipe (some
// thousands of counts) is dropped. Nothing is mapped: whoever else may open the FIFO can take or add
// counts, but never make this process fault.
//
// Threads: post, wait and timedWait may be called from any thread; construction and destruction must
// not overlap other calls.
class tPipeSemaphore {
public:
    // timedWait without limit.
    static constexpr std::uint64_t kWaitForever = 0xFFFFFFFF;

    // Takes over a descriptor of the FIFO opened for reading and writing, and closes it at the end. With
    // -1 nothing is open: a post does nothing and a wait fails at once.
    explicit tPipeSemaphore(int descriptor);
    ~tPipeSemaphore();
    tPipeSemaphore(const tPipeSemaphore&) = delete;
    tPipeSemaphore& operator=(const tPipeSemaphore&) = delete;

    void post();
    // Waits without limit (again after a signal), reporting nothing.
    void wait();
    // 0 tries once, kWaitForever waits without limit, anything else for that many milliseconds. True
    // when a count was taken; false with a code otherwise (kErrorTimeout when none came in time).
    bool timedWait(std::uint64_t milliseconds, nQXAPALS100::tStatus& status);

    bool isOpen() const { return descriptor_ >= 0; }

private:
    bool take();

    int descriptor_;
};

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
