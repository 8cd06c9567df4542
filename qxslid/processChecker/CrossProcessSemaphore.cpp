#include "qxslid/processChecker/CrossProcessSemaphore.h"

#include <unistd.h>

#include <string>

#include "foundation/qxapal/ThrowingAPALStatus.h"
#include "foundation/qxsysq/SharedStateFile.h"
#include "qxslid/SetupErrors.h"

namespace qxslid {

CrossProcessSemaphore::CrossProcessSemaphore(const char* name, ObjectCreation creation, qxerr::Status& status)
    : semaphore_(openFifo(name, creation, status)) {}

int CrossProcessSemaphore::openFifo(const char* name, ObjectCreation creation, qxerr::Status& status) {
    qxhtl::BasicString directory;
    sharedStateSubdirectory(kSemaphoreFolder, directory, status);
    if (status.isError())
        return -1;
    qxsysq::SharedStateFileRequest request;
    request.createIfMissing = creation != ObjectCreation::openExisting;
    request.fifo = true;
    bool created = false;
    const int descriptor = qxsysq::openSharedStateFile(directory.c_str(), name, request, &created, status);
    if (status.isError() || created || creation != ObjectCreation::createAnew)
        return descriptor;
    ::close(descriptor);
    reportingMemoryFull(
        status, [&] { refuseObjectNotMadeHere(status, std::string(directory.c_str()) + "/" + name); });
    return -1;
}

void CrossProcessSemaphore::remove(const char* name) {
    removeSharedStateFile(kSemaphoreFolder, name);
}

void CrossProcessSemaphore::wait(qxerr::Status& status) {
    if (!status.isError())
        semaphore_.wait();
}

bool CrossProcessSemaphore::timedWait(std::uint32_t milliseconds, qxerr::Status& status) {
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
