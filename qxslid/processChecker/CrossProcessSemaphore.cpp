#include "qxslid/processChecker/CrossProcessSemaphore.h"

#include <semaphore.h>

#include <new>
#include <string>

#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxapal/ThrowingAPALStatus.h"
#include "qxslid/SetupErrors.h"
#include "qxslid/utilities/SharedStateDirectory.h"

namespace qxslid {

CrossProcessSemaphore::CrossProcessSemaphore(const char* name, OpenMode mode, qxerr::Status& status) {
    nQXAPALS100::tStatus platform;
    semaphore_.openNamed(0, name, mode, platform);
    if (platform.code == qxVelmarQXFgenPlugin::nQXAPAL000::kErrorObjectNameCollision && !status.isError())
        reportingMemoryFull(status, [&] { refuseObjectNotMadeHere(status, filePath(name)); });
    else
        qxerr::ThrowingAPALStatus::toStatus(platform, status);
}

std::string CrossProcessSemaphore::filePath(const char* name) {
    return std::string(kSemaphoreDirectory) + "/" + kSemaphoreFilePrefix + name;
}

void CrossProcessSemaphore::remove(const char* name) {
    try {
        ::sem_unlink(("/" + std::string(name)).c_str());
    } catch (const std::bad_alloc&) {
        // What cannot be removed now goes with the next process found dead.
    }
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
