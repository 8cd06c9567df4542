#pragma once

#include <string>

#include "foundation/files/LockWait.h"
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
    // Opens (or creates) the lock file of the file at `filePath`; raises as the opening of a shared-state
    // file does (-52006, -52013 naming the lock file).
    explicit FileLock(const std::string& filePath);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Waits for another holder until the deadline at most (qxfiles::lockDeadline() for one asked for now):
    // past it -52007 saying that another process holds the file and naming the lock file. Another failure
    // is -52008 with the errno record. A failure holds nothing.
    void lockUntil(qxfiles::LockDeadline deadline);
    // Ignores failures.
    void unlock() { lock_.unlock(); }

    const std::string& path() const { return path_; }

private:
    void open();
    void close();
    bool nameLeadsToLockedFile() const;

    std::string path_;
    int descriptor_ = -1;
    qxVelmarQXFgenPlugin::nQXAPAL000::tFileLock lock_;
};

}  // namespace qxafa
