#include "qxslid/sharedMemory/FixedSizeSharedMemory.h"

#include <string>

#include "foundation/qxerr/Exception.h"
#include "qxslid/SetupErrors.h"

namespace qxslid {

FixedSizeSharedMemory::FixedSizeSharedMemory(const char* name, std::uint64_t size, qxerr::Status& status) {
    if (status.isError())
        return;
    reportingMemoryFull(status, [&] {
        mutex_ = std::make_unique<MutexCrossProcess>((std::string(name) + "Mutex").c_str(), status);
    });
    if (status.isError())
        return;
    LockGuard guard(*mutex_, status);
    reportingMemoryFull(status, [&] { mapping_ = std::make_unique<SharedFileMapping>(); });
    if (status.isError())
        return;
    std::string fileName;
    reportingMemoryFull(status, [&] { fileName = std::string(name) + "SharedMemory"; });
    const bool soleUser = mapSharedFile(size, fileName.c_str(), *mapping_, status);
    if (soleUser)
        zeroSharedFile(*mapping_, status);
}

FixedSizeSharedMemory::~FixedSizeSharedMemory() {
    if (!mapping_ || !mutex_)
        return;
    qxerr::Status own;
    LockGuard guard(*mutex_, own);
    unmapSharedFile(*mapping_);
}

void FixedSizeSharedMemory::lock(qxerr::Status& status) {
    if (mutex_)
        mutex_->lock(status);
}

void FixedSizeSharedMemory::unlock() {
    if (mutex_)
        mutex_->unlock();
}

bool FixedSizeSharedMemory::isLocked() {
    return mutex_ && mutex_->isLocked();
}

void FixedSizeSharedMemory::ensureSize(std::uint64_t n, qxerr::Status& status) {
    constexpr std::int32_t qxapalerr_featureUnsupported = -52002;
    if (status.isError() || size() >= n)
        return;
    QXERR_RAISE(status, qxapalerr_featureUnsupported, "qxapalerr_featureUnsupported");
}

}  // namespace qxslid
