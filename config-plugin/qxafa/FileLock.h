#pragma once

#include <chrono>
#include <string>

#include "foundation/files/tFileLock.h"

namespace qxafa {

// The exclusive advisory lock of a file that processes share, held on a lock file of its own beside it
// ("<file>.lock") rather than on the file: a save that renames a new file into place, an editor or a
// restore all replace the file, and with it any lock taken on it. The lock file is opened as every
// shared-state file is (never through a link, only a regular file with one name, created exclusively with
// the folder's permissions) and never removed; when another process removed or replaced it, the lock is
// taken again on the file that bears the name.
//
// Threads: use from one thread at a time; the lock does not exclude threads that share it.
class FileLock {
public:
    // A holder past this is stopped or stuck.
    static constexpr std::chrono::milliseconds kLockWait = std::chrono::seconds(10);
    using Deadline = std::chrono::steady_clock::time_point;

    // The deadline of a lock asked for now: kLockWait (or what a test set) from now.
    static Deadline lockDeadline();

    // Opens (or creates) the lock file of the file at `filePath`; raises as the opening of a shared-state
    // file does (-52006, -52013 naming the lock file).
    explicit FileLock(const std::string& filePath);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Waits for another holder until the deadline at most: past it -52007 saying that another process
    // holds the file and naming the lock file. Another failure is -52008 with the errno record. A failure
    // holds nothing.
    void lockUntil(Deadline deadline);
    // Ignores failures.
    void unlock() { lock_.unlock(); }

    const std::string& path() const { return path_; }

private:
    void open();
    void close();
    // Whether the lock file's name still leads to the file this lock holds.
    bool nameLeadsToLockedFile() const;

    std::string directory_;
    std::string name_;
    std::string path_;
    int descriptor_ = -1;
    qxVelmarQXFgenPlugin::nQXAPAL000::tFileLock lock_;
};

namespace testing {
// How long a lock waits for another holder; FileLock::kLockWait unless a test sets it.
void setLockWait(std::chrono::milliseconds wait);
}  // namespace testing

}  // namespace qxafa
