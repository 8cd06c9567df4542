#include "qxslid/sharedMemory/SharedFileRegion.h"

#include <algorithm>

#include "qxslid/SetupErrors.h"

namespace qxslid {

SharedFileRegion::~SharedFileRegion() {
    closeUnderMutex(contents_);
}

void SharedFileRegion::closeUnderMutex(SharedFile& file) {
    if (!mutex_)
        return;
    qxerr::Status own;
    LockGuard guard(*mutex_, own);
    if (guard.taken())
        closeSharedFile(file);
}

void SharedFileRegion::lock(qxerr::Status& status) {
    if (status.isError() || !mutex_)
        return;
    mutex_->lock(status);
    if (status.isError() || lockDepth_++ > 0)
        return;
    readContents(status);
    if (status.isError()) {
        --lockDepth_;
        mutex_->unlock();
    }
}

// A thread whose lock was refused (a damaged region, a lock not taken back after a release) may still
// call unlock: the copy and its depth belong to the thread that holds the mutex.
void SharedFileRegion::unlock() {
    if (!mutex_ || !mutex_->heldByCallingThread() || lockDepth_ == 0)
        return;
    if (--lockDepth_ == 0)
        writeBack();
    mutex_->unlock();
}

void SharedFileRegion::readContents(qxerr::Status& status) {
    if (writeBackFailure_.isError()) {
        qxerr::Status::mergeFrom(status, writeBackFailure_);
        writeBackFailure_.code = 0;
        return;
    }
    beforeReading(status);
    if (!status.isError())
        reportingMemoryFull(status, [&] {
            copy_.resize(contents_.length);
            asRead_.resize(contents_.length);
        });
    readSharedFile(contents_, copy_.data(), status);
    if (status.isError())
        copy_.clear();
    else
        asRead_ = copy_;
}

// Writes the span from the first to the last changed byte. A file shortened meanwhile is left as it is,
// damaged, rather than lengthened again around this process's bytes.
void SharedFileRegion::writeBack() {
    if (!holdsItsRegion(contents_))
        return;
    const auto first = std::mismatch(copy_.begin(), copy_.end(), asRead_.begin(), asRead_.end()).first;
    if (first == copy_.end())
        return;
    const auto last =
        std::mismatch(copy_.rbegin(), copy_.rend(), asRead_.rbegin(), asRead_.rend()).first.base();
    writeSharedFile(contents_, static_cast<std::uint64_t>(first - copy_.begin()), &*first,
                    static_cast<std::uint64_t>(last - first), writeBackFailure_);
}

void SharedFileRegion::writeLengthenedCopy(const SharedFile& file, qxerr::Status& status) {
    if (status.isError())
        return;
    reportingMemoryFull(status, [&] {
        copy_.reserve(file.length);
        asRead_.reserve(file.length);
    });
    const std::uint64_t kept = std::min<std::uint64_t>(copy_.size(), file.length);
    writeSharedFile(file, 0, copy_.data(), kept, status);
    zeroSharedFile(file, kept, status);
}

void SharedFileRegion::adoptContents(SharedFile& file, qxerr::Status& status) {
    if (status.isError()) {
        closeSharedFile(file);
        return;
    }
    closeSharedFile(contents_);
    contents_ = std::move(file);
    file.descriptor = -1;
    file.length = 0;
    copy_.resize(contents_.length);
    asRead_ = copy_;
}

}  // namespace qxslid
