#include "qxslid/sharedMemory/SharedFileRegion.h"

#include <algorithm>

#include "qxslid/SetupErrors.h"

namespace qxslid {

SharedFileRegion::~SharedFileRegion() {
    closeSharedFile(contents_);
}

void SharedFileRegion::lockUntil(LockDeadline deadline, qxerr::Status& status) {
    if (status.isError() || !mutex_)
        return;
    mutex_->lockUntil(deadline, status);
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
    if (!heldByCallingThread())
        return;
    if (--lockDepth_ == 0) {
        qxerr::Status unreported;
        writeChanges(unreported);
    }
    mutex_->unlock();
}

void SharedFileRegion::writeBack(qxerr::Status& status) {
    if (!heldByCallingThread())
        return;
    qxerr::Status failure;
    writeChanges(failure);
    qxerr::Status::mergeFrom(status, failure);
}

void SharedFileRegion::readContents(qxerr::Status& status) {
    copy_.clear();
    asRead_.clear();
    if (writeBackTorn_) {
        raiseDamagedSharedFile(status, contents_.path, "write-back that did not complete");
        return;
    }
    beforeReading(status);
    requireItsRegion(contents_, status);
    const std::uint64_t inUse = status.isError() ? 0 : std::min(bytesInUse(status), contents_.length);
    if (status.isError())
        return;
    reportingMemoryFull(status, [&] {
        copy_.resize(inUse);
        asRead_.reserve(inUse);
    });
    readSharedFile(contents_, 0, copy_.data(), copy_.size(), status);
    if (status.isError())
        copy_.clear();
    else
        asRead_ = copy_;
}

void SharedFileRegion::lengthenCopy(std::uint64_t n, qxerr::Status& status) {
    if (!status.isError() && n > copy_.size())
        reportingMemoryFull(status, [&] { copy_.resize(n); });
}

// Writes the span from the first to the last changed byte, and whatever the copy holds past the bytes
// read. A file shortened meanwhile is left as it is, damaged, rather than lengthened again around this
// process's bytes. What was written counts as read: the next write-back leaves it out.
void SharedFileRegion::writeChanges(qxerr::Status& status) {
    const auto read = copy_.begin() + static_cast<std::ptrdiff_t>(asRead_.size());
    const auto first = std::mismatch(copy_.begin(), read, asRead_.begin()).first;
    if (first == copy_.end())
        return;
    requireItsRegion(contents_, status);
    if (status.isError())
        return;
    const auto last = read != copy_.end()
                          ? copy_.end()
                          : std::mismatch(copy_.rbegin(), copy_.rend(), asRead_.rbegin()).first.base();
    writeSharedFile(contents_, static_cast<std::uint64_t>(first - copy_.begin()), &*first,
                    static_cast<std::uint64_t>(last - first), status);
    if (!status.isError()) {
        reportingMemoryFull(status, [&] { asRead_ = copy_; });
        return;
    }
    qxerr::openTranslatorData(status).addUsageString("kUsageTypeFilePath", contents_.path);
    writeBackTorn_ = true;
    markDamaged();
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
    file.length = 0;
    copy_.resize(contents_.length);
    asRead_ = copy_;
}

}  // namespace qxslid
