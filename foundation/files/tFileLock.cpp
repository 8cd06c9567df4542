/*
 * Takes and releases flock locks on the descriptor of a stdio file. The locking calls report
 * failure through the caller's status and do nothing when it already holds an error, while unlock
 * takes no status and answers the result of its call.
 */
#include "foundation/files/tFileLock.h"

#include <sys/file.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>

#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxapal/detail/SystemCalls.h"
#include "foundation/qxdynlib/DebugSection.h"
#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

void tFileLock::fromFile(tFileLock& lock, FILE* file, qxerr::Status& status) {
    // Without a file the descriptor is -1, which flock refuses, so a later lock raises a fault
    // instead of waiting.
    lock.descriptor_ = status.isError() || !file ? -1 : ::fileno(file);
}

namespace {

// flock has no timed form: a wait with a deadline asks again this often.
constexpr int kPollMilliseconds = 5;

}  // namespace

void raiseFileLockFault(qxerr::Status& status, int error) {
    if (qxerr::Status::setCodeWithConstant(status, qxerr::catalogue::qxapalerr_osFault.code,
                                           QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_osFault)))
        qxdynlib::DebugSection(status).addErrnoRecord(error);
}

void tFileLock::lock(qxerr::Status& status) {
    if (status.isError())
        return;
    if (detail::retryingAfterSignal([this] { return ::flock(descriptor_, LOCK_EX); }) != 0)
        raiseFileLockFault(status, errno);
}

void tFileLock::lockUntil(std::chrono::steady_clock::time_point deadline, qxerr::Status& status) {
    // Ends when the lock is taken or a raised error shows in the status. The lock is tried before
    // the clock is read, so a deadline already past still gets one attempt.
    while (!status.isError()) {
        if (detail::retryingAfterSignal([this] { return ::flock(descriptor_, LOCK_EX | LOCK_NB); }) == 0)
            return;
        // EWOULDBLOCK means another holder has the lock; another errno would not change by
        // waiting, so it is raised at once.
        if (errno != EWOULDBLOCK) {
            raiseFileLockFault(status, errno);
        } else if (std::chrono::steady_clock::now() >= deadline) {
            QXERR_RAISE_ENTRY(status, qxerr::catalogue::qxapalerr_timeout);
        } else {
            ::poll(nullptr, 0, std::min(kPollMilliseconds, detail::pollMillisecondsUntil(deadline)));
        }
    }
}

int tFileLock::unlock() {
    return detail::retryingAfterSignal([this] { return ::flock(descriptor_, LOCK_UN); });
}

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
