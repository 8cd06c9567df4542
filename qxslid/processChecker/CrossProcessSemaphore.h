#pragma once

#include <cstdint>

#include "foundation/qxapal/tPipeSemaphore.h"
#include "foundation/qxerr/Status.h"
#include "qxslid/utilities/SharedStateDirectory.h"

namespace qxslid {

// The subfolder of the shared state that holds the semaphores.
inline constexpr char kSemaphoreFolder[] = "sem";

class SemaphoreInterface {
public:
    virtual ~SemaphoreInterface() = default;
    // 0 tries once, 0xFFFFFFFF waits without limit; a time-out is -52007.
    virtual bool timedWait(std::uint32_t milliseconds, qxerr::Status& status) = 0;
    virtual void post() = 0;
};

// The semaphore <shared state>/qx-fgen/sem/<name> that processes share: a FIFO, made and checked as every
// file of the shared state is (no link followed, the folder's group and mode whatever the umask), so
// only those who may write the folder can take its name or use it. Its count lasts while some process
// has it open (see tPipeSemaphore). A semaphore opened as existing that is missing is -52006; one to be
// made anew whose name is taken is -52013 naming its file. Any thread of any process may wait and post.
class CrossProcessSemaphore final : public SemaphoreInterface {
public:
    CrossProcessSemaphore(const char* name, ObjectCreation creation, qxerr::Status& status);
    // Removes the name; handles open on it keep working.
    static void remove(const char* name);

    bool timedWait(std::uint32_t milliseconds, qxerr::Status& status) override;
    void post() override;

private:
    static int openFifo(const char* name, ObjectCreation creation, qxerr::Status& status);

    qxVelmarQXFgenPlugin::nQXAPAL000::tPipeSemaphore semaphore_;
};

}  // namespace qxslid
