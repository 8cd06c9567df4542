#include "qxslid/processChecker/CrossProcessSemaphore.h"

#include "foundation/qxapal/ThrowingAPALStatus.h"

namespace qxslid {

CrossProcessSemaphore::CrossProcessSemaphore(const char* name, OpenMode mode, qxerr::Status& status) {
    nQXAPALS100::tStatus platform;
    semaphore_.openNamed(0, name, mode, platform);
    qxerr::ThrowingAPALStatus::toStatus(platform, status);
}

void CrossProcessSemaphore::wait(qxerr::Status& status) {
    if (!status.isError() && semaphore_.isOpen())
        semaphore_.wait();
}

bool CrossProcessSemaphore::timedWait(std::uint32_t milliseconds, qxerr::Status& status) {
    if (status.isError())
        return false;
    nQXAPALS100::tStatus platform;
    const bool taken = semaphore_.isOpen() && semaphore_.timedWait(milliseconds, platform);
    qxerr::ThrowingAPALStatus::toStatus(platform, status);
    return taken;
}

void CrossProcessSemaphore::post() {
    if (semaphore_.isOpen())
        semaphore_.post();
}

}  // namespace qxslid
