/*
 * Lets processes share a semaphore by opening a FIFO in the shared state and handing its
 * descriptor to a pipe semaphore, which does the waiting and posting.
 */
#include "qxslid/processChecker/CrossProcessSemaphore.h"

#include "foundation/qxapal/ThrowingAPALStatus.h"
#include "foundation/qxsysq/SharedStateFile.h"

namespace qxslid {

// A failed open shows in the status while the object is still constructed, so check the status
// before use.
CrossProcessSemaphore::CrossProcessSemaphore(const char* name, ObjectCreation creation, qxerr::Status& status)
    : semaphore_(openFifo(name, creation, status)) {}

int CrossProcessSemaphore::openFifo(const char* name, ObjectCreation creation, qxerr::Status& status) {
    qxsysq::SharedStateFileRequest request;
    request.fifo = true;
    return openSharedStateObject(kSemaphoreFolder, name, creation, request, status);
}

void CrossProcessSemaphore::remove(const char* name) {
    removeSharedStateFile(kSemaphoreFolder, name);
}

bool CrossProcessSemaphore::timedWait(std::uint32_t milliseconds, qxerr::Status& status) {
    // An earlier error returns before the wait, so no count is taken.
    if (status.isError())
        return false;
    nQXAPALS100::tStatus platform;
    const bool taken = semaphore_.timedWait(milliseconds, platform);
    qxerr::ThrowingAPALStatus::toStatus(platform, status);
    return taken;
}

void CrossProcessSemaphore::post() {
    semaphore_.post();
}

}  // namespace qxslid
