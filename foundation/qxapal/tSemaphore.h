#pragma once

#include <semaphore.h>

#include <cstdint>

#include "foundation/qxapal/tStatus.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

// A POSIX semaphore: unnamed and private to the process (a process-local lock), or named ("/" + name,
// shared between processes).
//
// Threads: post, wait and timedWait may be called from any thread on an open semaphore; construction,
// openNamed, unlink and close must not overlap other calls. A semaphore that failed to open holds
// nothing, and post and wait must not be called on it. Destruction closes what is still open.
class tSemaphore {
public:
    enum OpenMode : std::int32_t { kOpenExisting = 0, kOpenOrCreate = 1, kCreateOwned = 2, kCreateNew = 3 };
    // timedWait without limit.
    static constexpr std::uint64_t kWaitForever = 0xFFFFFFFF;
    static constexpr std::size_t kMaxNameLength = 249;

    // Nothing open; openNamed opens.
    tSemaphore() = default;
    // Unnamed, with an initial count. A failure leaves nothing open and is merged into the status.
    tSemaphore(std::uint32_t initialCount, nQXAPALS100::tStatus& status);
    ~tSemaphore();
    tSemaphore(const tSemaphore&) = delete;
    tSemaphore& operator=(const tSemaphore&) = delete;

    // Opens "/" + name with permissions 0660. kCreateOwned creates exclusively and removes the name from
    // the system when the semaphore is closed; kCreateNew creates exclusively and leaves the name. Either
    // refuses a name that is taken (kErrorObjectNameCollision), whoever made it. It opens even when the
    // status already holds an error.
    void openNamed(std::uint32_t initialCount, const char* name, OpenMode mode, nQXAPALS100::tStatus& status);

    void post();
    // Waits without limit (again after a signal), reporting nothing.
    void wait();
    // 0 tries once, kWaitForever waits without limit, anything else until the wall-clock time now plus
    // that many milliseconds. True when the semaphore was taken; false with a code otherwise.
    bool timedWait(std::uint64_t milliseconds, nQXAPALS100::tStatus& status);

    // Gives up ownership and removes the name from the system.
    void unlink();
    void close();

    bool isOpen() const { return semaphore_ != nullptr; }

private:
    sem_t storage_{};
    sem_t* semaphore_ = nullptr;
    char* name_ = nullptr;
    bool owner_ = false;
};

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
