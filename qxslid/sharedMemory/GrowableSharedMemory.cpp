#include "qxslid/sharedMemory/GrowableSharedMemory.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxdynlib/DebugSection.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "qxslid/SetupErrors.h"

namespace qxslid {
namespace {

bool isContentsSize(std::uint64_t size) {
    return size == GrowableSharedMemory::kLargestSize ||
           (size >= GrowableSharedMemory::kMinimumSize && std::has_single_bit(size));
}

void refuseSizeWord(qxerr::Status& status) {
    if (qxerr::Status::setCodeWithConstant(status, qxerr::catalogue::qxapalerr_osFault.code,
                                           QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_osFault)))
        qxdynlib::DebugSection(status).addErrnoRecord(EINVAL);
}

}  // namespace

GrowableSharedMemory::GrowableSharedMemory(const char* name, qxerr::Status& status) {
    if (status.isError())
        return;
    reportingMemoryFull(status, [&] {
        name_ = name;
        mutex_ = std::make_unique<MutexCrossProcess>((name_ + "Mutex").c_str(), status);
    });
    if (status.isError())
        return;
    LockGuard guard(*mutex_, status);
    std::string sizeFile;
    reportingMemoryFull(status, [&] { sizeFile = name_ + "GrowableSharedMemorySize"; });
    const bool soleUser = mapSharedFile(sizeof(std::uint32_t), sizeFile.c_str(), size_, status);
    if (status.isError())
        return;
    if (!soleUser) {
        followSizeWord(status);
        return;
    }
    const std::uint64_t initial = roundedSize(0, status);
    mapContents(initial, contents_, status);
    zeroSharedFile(contents_, status);
    if (status.isError())
        return;
    *static_cast<std::uint32_t*>(size_.address) = static_cast<std::uint32_t>(initial);
    startedEmpty_ = true;
}

GrowableSharedMemory::~GrowableSharedMemory() {
    if (!mutex_)
        return;
    qxerr::Status own;
    LockGuard guard(*mutex_, own);
    if (!guard.taken())
        return;
    unmapSharedFile(size_);
    unmapSharedFile(contents_);
}

std::uint64_t GrowableSharedMemory::roundedSize(std::uint64_t n, qxerr::Status& status) {
    if (status.isError())
        return 0;
    if (n > kLargestSize) {
        QXERR_RAISE_ENTRY(status, qxerr::catalogue::ERR_OUT_OF_MEMORY);
        return 0;
    }
    if (n <= kMinimumSize)
        return kMinimumSize;
    const std::uint64_t power = std::bit_ceil(n);
    return power > kLargestSize ? kLargestSize : power;
}

std::uint32_t GrowableSharedMemory::sizeWord() const {
    std::uint32_t word = 0;
    std::memcpy(&word, size_.address, sizeof word);
    return word;
}

void GrowableSharedMemory::mapContents(std::uint64_t size, SharedFileMapping& mapping,
                                       qxerr::Status& status) {
    std::string contentsFile;
    reportingMemoryFull(
        status, [&] { contentsFile = name_ + "GrowableSharedMemoryContents" + std::to_string(size); });
    mapSharedFile(size, contentsFile.c_str(), mapping, status);
}

// Switches to the contents file that the size word names, when it is not the one mapped.
void GrowableSharedMemory::followSizeWord(qxerr::Status& status) {
    if (status.isError() || !size_.address)
        return;
    if (backedLength(size_) < sizeof(std::uint32_t)) {
        refuseSizeWord(status);
        return;
    }
    const std::uint64_t size = sizeWord();
    if (size == contents_.length)
        return;
    if (!isContentsSize(size)) {
        refuseSizeWord(status);
        return;
    }
    unmapSharedFile(contents_);
    mapContents(size, contents_, status);
}

void GrowableSharedMemory::lock(qxerr::Status& status) {
    if (!mutex_)
        return;
    mutex_->lock(status);
    if (status.isError())
        return;
    followSizeWord(status);
    if (status.isError())
        mutex_->unlock();
}

void GrowableSharedMemory::unlock() {
    if (mutex_)
        mutex_->unlock();
}

bool GrowableSharedMemory::isLocked() {
    return mutex_ && mutex_->isLocked();
}

void GrowableSharedMemory::ensureSize(std::uint64_t n, qxerr::Status& status) {
    if (status.isError() || size() >= n)
        return;
    if (backedLength(size_) < sizeof(std::uint32_t)) {
        refuseSizeWord(status);
        return;
    }
    const std::uint64_t newSize = roundedSize(n, status);
    SharedFileMapping grown;
    mapContents(newSize, grown, status);
    zeroSharedFile(grown, status);
    if (status.isError()) {
        unmapSharedFile(grown);
        return;
    }
    if (contents_.address)
        std::memcpy(grown.address, contents_.address, std::min(size(), grown.length));
    unmapSharedFile(contents_);
    const std::uint32_t word = static_cast<std::uint32_t>(newSize);
    std::memcpy(size_.address, &word, sizeof word);
    contents_ = grown;
}

}  // namespace qxslid
