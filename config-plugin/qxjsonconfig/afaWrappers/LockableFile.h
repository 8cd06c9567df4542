#pragma once

#include <string>

#include "config-plugin/qxafa/FileLock.h"
#include "foundation/files/RecursiveDeadlineMutex.h"

namespace qxjsonconfig {

// The configuration file, with a lock that excludes other threads (a recursive mutex) and other
// processes (the advisory lock of its lock file, qxafa::FileLock). The file is opened as every
// shared-state file is: read-write with close-on-exec, never through a link, and only a regular file with
// one name (otherwise -52013 naming it).
//
// Other processes may replace the file at any time (a save here replaces it, as editors and restores
// do): each lock makes sure that the file this object reads is the one that bears the name, opening it
// again otherwise, so that nothing is read from or written to a file that no longer has the name.
//
// Threads: lock and unlock from any thread; read and write only while holding the lock. Lock order: the
// mutex, then the file lock; released in reverse. A thread may lock again while it holds the lock; only
// its outermost lock takes the file lock.
class LockableFile {
public:
    // With createIfMissing a missing file is created with mode 0644 (whatever the umask; an existing file
    // keeps its mode); otherwise -52006 naming it.
    LockableFile(const std::string& path, bool createIfMissing);
    ~LockableFile();
    LockableFile(const LockableFile&) = delete;
    LockableFile& operator=(const LockableFile&) = delete;

    // Waits for other threads and processes qxfiles::kLockWait at most in all: past it -52007
    // saying that the file is held elsewhere and naming the lock file. A file whose name now leads to
    // something else is opened again, and refused as the constructor refuses it. A failure holds nothing.
    void lock();
    void unlock();

    // The whole file, from its start.
    void read(std::string& text);
    // Replaces the file by one holding [begin, end), on disk before it takes the name, so that a reader,
    // a crash or a kill finds the old contents or the new, whole. The new file keeps the old one's
    // permissions (and its owner and group as far as this process may give them). A failure leaves the file
    // as it was: -52012 with the file's path and the errno record when the disk or the quota is full, else
    // the errno's code (-52026 for a folder this process may not write) naming the file and its folder.
    void write(const char* begin, const char* end);

    const std::string& path() const { return path_; }

private:
    void open(bool createIfMissing);
    void close();
    // Opens the file again when its name no longer leads to the open file.
    void followReplacement();

    void lockFile(qxfiles::LockDeadline deadline);

    std::string path_;
    bool createIfMissing_;
    int descriptor_ = -1;
    qxfiles::RecursiveDeadlineMutex section_;
    qxafa::FileLock fileLock_;
};

}  // namespace qxjsonconfig
