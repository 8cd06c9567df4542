#pragma once

#include <chrono>
#include <cstdio>

#include "foundation/qxerr/Status.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

// An exclusive advisory lock (flock) on the descriptor of an open file. The lock does not own the
// descriptor: the FILE it came from does, and destruction releases nothing.
//
// Threads: lock blocks the calling thread until no other open file description holds the lock on the
// same file (lockUntil until a deadline at most); it does not exclude threads that share one descriptor.
// Use from one thread at a time.
class tFileLock {
public:
    tFileLock() = default;
    explicit tFileLock(int descriptor) : descriptor_(descriptor) {}

    // The lock holds fileno(file) when the status is clean, else -1.
    static void fromFile(tFileLock& lock, FILE* file, qxerr::Status& status);

    void lockWithStatus(qxerr::Status& status) { lock(status); }
    // Takes the lock, again after a signal; a failure is -52008 ("qxapalerr_osFault") with the errno
    // record. Nothing when the status already holds an error.
    void lock(qxerr::Status& status);
    // As lock, but gives up at the deadline with -52007 ("qxapalerr_operationTimedOut"), holding nothing.
    void lockUntil(std::chrono::steady_clock::time_point deadline, qxerr::Status& status);
    // Releases the lock, again after a signal; answers the result of flock.
    int unlock();

    int descriptor() const { return descriptor_; }

private:
    int descriptor_ = -1;
};

// -52008 ("qxapalerr_osFault") with the errno record, as a lock that the system refuses answers.
void raiseFileLockFault(qxerr::Status& status, int error);

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
