#pragma once

#include <memory>
#include <vector>

#include "qxslid/sharedMemory/SharedFile.h"
#include "qxslid/sharedMemory/SharedMemoryInterface.h"
#include "qxslid/utilities/MutexCrossProcess.h"

namespace qxslid {

// A region whose bytes live in a shared file and, while a thread of this process holds the region's
// lock, in this process's own copy: the outermost lock reads the bytes in use (the whole file unless a
// region knows fewer are), the outermost unlock writes back the bytes that changed and those the copy
// was lengthened by. Another process may shorten the file at any moment: the next lock then finds the
// region damaged (0xBFFA0013 naming the file) and is not kept, and until then this process works on what
// it read. data() and size() are the copy, valid under the lock. A write-back that the system refuses,
// wholly or after a part, leaves torn bytes: every later lock of this object refuses the region as
// damaged, and a region that can (markDamaged) marks it damaged for the other processes too; writeBack
// reports it to its caller. Threads as for MutexCrossProcess: the copy is touched only under the lock.
class SharedFileRegion : public SharedMemoryInterface {
public:
    // The files close without the mutex: only openers, under the mutex, ask whether anyone else has a
    // file open, and a close between two openers is seen by the second as it would be under the mutex.
    ~SharedFileRegion() override;

    void lockUntil(LockDeadline deadline, qxerr::Status& status) final;
    void unlock() final;
    bool isLocked() final { return mutex_ && mutex_->isLocked(); }
    void writeBack(qxerr::Status& status) final;
    void* data() final { return copy_.empty() ? nullptr : copy_.data(); }
    std::uint64_t size() final { return copy_.size(); }
    std::string location() final { return contents_.path; }

protected:
    SharedFileRegion() = default;

    // At the outermost lock, before the contents file is read: a growable region switches files here.
    virtual void beforeReading(qxerr::Status&) {}
    // How many leading bytes of the contents file the outermost lock reads.
    virtual std::uint64_t bytesInUse(qxerr::Status&) { return contents_.length; }
    // After a write-back that did not complete: what tells other processes that the region is damaged.
    virtual void markDamaged() {}
    // Lengthens the copy with zeros to n bytes, which the file holds already: bytes not in use need no
    // reading.
    void lengthenCopy(std::uint64_t n, qxerr::Status& status);
    // Writes the copy, lengthened with zeros to the file's length, to `file` in full, and makes room for
    // that length in this process.
    void writeLengthenedCopy(const SharedFile& file, qxerr::Status& status);
    // Makes `file`, written by writeLengthenedCopy, the contents, the copy taking its length; when the
    // status holds an error, closes `file` and keeps the contents as they were.
    void adoptContents(SharedFile& file, qxerr::Status& status);

    std::unique_ptr<MutexCrossProcess> mutex_;
    SharedFile contents_;

private:
    bool heldByCallingThread() const { return mutex_ && mutex_->heldByCallingThread() && lockDepth_ > 0; }
    void readContents(qxerr::Status& status);
    // Writes what changed since the lock or the last write; a failure goes into the status.
    void writeChanges(qxerr::Status& status);

    std::vector<std::uint8_t> copy_;
    // The bytes read at the lock as the file held them, so that only what changed is written back.
    std::vector<std::uint8_t> asRead_;
    std::int32_t lockDepth_ = 0;
    bool writeBackTorn_ = false;
};

}  // namespace qxslid
