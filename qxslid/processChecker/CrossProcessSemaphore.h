#pragma once

#include <cstdint>
#include <string>

#include "foundation/qxapal/tSemaphore.h"
#include "foundation/qxerr/Status.h"

namespace qxslid {

// Where the C library keeps named semaphores, each in a file "sem.<name>".
inline constexpr char kSemaphoreDirectory[] = "/dev/shm";
inline constexpr char kSemaphoreFilePrefix[] = "sem.";

class SemaphoreInterface {
public:
    virtual ~SemaphoreInterface() = default;
    // Waits without limit; reports nothing.
    virtual void wait(qxerr::Status& status) = 0;
    // 0 tries once, 0xFFFFFFFF waits without limit; a time-out is -52007.
    virtual bool timedWait(std::uint32_t milliseconds, qxerr::Status& status) = 0;
    virtual void post() = 0;
};

// The POSIX named semaphore "/<name>", initial count 0, permissions 0660. Destruction closes the handle
// and leaves the semaphore (and its count) in the system for the next process, unless this object made
// it with kCreateOwned. The modes that create exclusively refuse a name that is taken with -52013 naming
// the semaphore's file. Any thread of any process may wait and post.
class CrossProcessSemaphore final : public SemaphoreInterface {
public:
    using OpenMode = qxVelmarQXFgenPlugin::nQXAPAL000::tSemaphore::OpenMode;

    CrossProcessSemaphore(const char* name, OpenMode mode, qxerr::Status& status);
    // Removes the name "/<name>" from the system; handles open on it keep working.
    static void remove(const char* name);
    // The file in which the C library keeps the semaphore of a name.
    static std::string filePath(const char* name);

    void wait(qxerr::Status& status) override;
    bool timedWait(std::uint32_t milliseconds, qxerr::Status& status) override;
    void post() override;

private:
    qxVelmarQXFgenPlugin::nQXAPAL000::tSemaphore semaphore_;
};

}  // namespace qxslid
