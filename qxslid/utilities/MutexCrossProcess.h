#pragma once

#include <string>

#include "foundation/files/OwnDescription.h"
#include "foundation/files/RecursiveDeadlineMutex.h"
#include "foundation/files/tFileLock.h"
#include "qxslid/utilities/Lockable.h"
#include "qxslid/utilities/SharedStateDirectory.h"

namespace qxslid {

// A named mutex that excludes threads of this process and other processes: a process-local recursive
// mutex plus an exclusive flock on the lock file <shared state>/qx-fgen/lock/<name>. Recursive per thread;
// the owner thread holds the file lock from its first lock to its last unlock. Every lock gives up after
// qxfiles::kLockWait at most (or at an earlier deadline), measured on the monotonic clock, with -52007
// naming the lock file: a holder in another process past it is stopped or stuck.
//
// Two objects of one name exclude each other even inside one process (each has its own open file
// description), so a thread must never hold two of them at once. A child made by fork takes the file lock
// through a description of its own, opened at its first lock: the one it inherited is its parent's, and a
// lock taken through it would be the parent's too. Any thread may lock; only the thread
// that locked unlocks (an unlock by another thread does nothing). isLocked tells whether some thread of
// this process holds it.
class MutexCrossProcess final : public LockableInterface {
public:
    // Failures go into the status; the object is always constructed and is used only while the
    // owner's status is clean. A missing lock file opened as existing is -52006; one to be made anew
    // that is there already is -52013.
    MutexCrossProcess(const char* name, qxerr::Status& status,
                      ObjectCreation creation = ObjectCreation::openOrCreate);
    ~MutexCrossProcess() override = default;
    MutexCrossProcess(const MutexCrossProcess&) = delete;
    MutexCrossProcess& operator=(const MutexCrossProcess&) = delete;

    // Removes the lock file's name; objects that have it open keep excluding each other.
    static void remove(const char* name);

    // With a deadline, the wait for a thread of this process and for the file lock together end there;
    // the time-out names the lock file.
    void lockUntil(LockDeadline deadline, qxerr::Status& status) override;
    void unlock() override;
    bool isLocked() override { return local_.isLocked(); }
    bool heldByCallingThread() const { return local_.heldByCallingThread(); }

private:
    void openLockFile(const char* name, ObjectCreation creation, qxerr::Status& status);
    void lockFile(LockDeadline deadline, qxerr::Status& status);

    std::string path_;
    qxfiles::OwnDescription file_;
    qxfiles::RecursiveDeadlineMutex local_;
};

}  // namespace qxslid
