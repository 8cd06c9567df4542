#pragma once

#include <memory>
#include <vector>

#include "qxslid/sharedMemory/SharedFile.h"
#include "qxslid/sharedMemory/SharedMemoryInterface.h"
#include "qxslid/utilities/MutexCrossProcess.h"

namespace qxslid {

// A region whose bytes live in a shared file and, while a thread of this process holds the region's
// lock, in this process's own copy: the outermost lock reads the file whole, the outermost unlock writes
// back the bytes that changed. Another process may shorten the file at any moment: the next lock then
// finds the region damaged (0xBFFA0013 naming the file) and is not kept, and until then this process
// works on what it read. data() and size() are the copy, valid under the lock. A write-back that the
// system refuses is reported by the next lock, which is then not kept either. Threads as for
// MutexCrossProcess: the copy is touched only under the lock.
class SharedFileRegion : public SharedMemoryInterface {
public:
    ~SharedFileRegion() override;

    void lock(qxerr::Status& status) final;
    void unlock() final;
    bool isLocked() final { return mutex_ && mutex_->isLocked(); }
    void* data() final { return copy_.empty() ? nullptr : copy_.data(); }
    std::uint64_t size() final { return copy_.size(); }
    std::string location() final { return contents_.path; }

protected:
    SharedFileRegion() = default;

    // At the outermost lock, before the contents file is read: a growable region switches files here.
    virtual void beforeReading(qxerr::Status&) {}
    // Writes the copy, lengthened with zeros to the file's length, to `file` in full, and makes room for
    // that length in this process.
    void writeLengthenedCopy(const SharedFile& file, qxerr::Status& status);
    // A file of the region is closed under the region's mutex, as it was opened: the test of whether
    // another process has it open is reliable only so.
    void closeUnderMutex(SharedFile& file);
    // Makes `file`, written by writeLengthenedCopy, the contents, the copy taking its length; when the
    // status holds an error, closes `file` and keeps the contents as they were.
    void adoptContents(SharedFile& file, qxerr::Status& status);

    std::unique_ptr<MutexCrossProcess> mutex_;
    SharedFile contents_;

private:
    void readContents(qxerr::Status& status);
    void writeBack();

    std::vector<std::uint8_t> copy_;
    // The contents as the file held them at the lock, so that only what changed is written back.
    std::vector<std::uint8_t> asRead_;
    std::int32_t lockDepth_ = 0;
    qxerr::Status writeBackFailure_;
};

}  // namespace qxslid
