/*
 * Wraps an unnamed POSIX semaphore stored inside the object itself. semaphore_ points at that
 * storage while it is initialised and is null otherwise, so it also serves as the open flag.
 * Failed calls leave their reason in errno, which one table translates for opening and another for
 * waiting.
 */
#include "foundation/qxapal/tSemaphore.h"

#include <cerrno>
#include <ctime>

#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxapal/PlatformError.h"
#include "foundation/qxapal/detail/SystemCalls.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {
namespace {

std::int64_t initCode(int error) {
    return platformCodeForErrno(
        error, {{EPERM, kErrorSoftwareFault}, {EINVAL, kErrorInvalidParameter}, {ENOSYS, kErrorNotSupported}},
        kErrorOsFault);
}

// A single try that finds no count gives EAGAIN and an expired wait gives ETIMEDOUT; both become
// kErrorTimeout.
std::int64_t waitCode(int error) {
    return platformCodeForErrno(error,
                                {{EAGAIN, kErrorTimeout},
                                 {ETIMEDOUT, kErrorTimeout},
                                 {EINVAL, kErrorInvalidParameter},
                                 {EDEADLK, kErrorSoftwareFault},
                                 {ENOSYS, kErrorNotSupported}},
                                kErrorSynchronization);
}

}  // namespace

tSemaphore::tSemaphore(std::uint32_t initialCount, nQXAPALS100::tStatus& status) {
    if (::sem_init(&storage_, 0, initialCount) != 0) {
        QXAPAL_SET_CODE(status, initCode(errno));
        return;
    }
    semaphore_ = &storage_;
}

tSemaphore::~tSemaphore() {
    close();
}

void tSemaphore::post() {
    ::sem_post(semaphore_);
}

void tSemaphore::wait() {
    detail::retryingAfterSignal([this] { return ::sem_wait(semaphore_); });
}

bool tSemaphore::timedWait(std::uint64_t milliseconds, nQXAPALS100::tStatus& status) {
    if (status.isFatal())
        return false;
    int result;
    if (milliseconds == 0) {
        result = ::sem_trywait(semaphore_);
    } else if (milliseconds == kWaitForever) {
        result = detail::retryingAfterSignal([this] { return ::sem_wait(semaphore_); });
    } else {
        // sem_timedwait takes an absolute time, so a retry after a signal keeps the same end and
        // does not start the period again.
        const timespec deadline = detail::realtimeDeadlineAfter(milliseconds);
        result =
            detail::retryingAfterSignal([this, &deadline] { return ::sem_timedwait(semaphore_, &deadline); });
    }
    if (result == 0)
        return true;
    QXAPAL_SET_CODE(status, waitCode(errno));
    return false;
}

// Initialises the copied storage in place, without close: with a count of 1 the child can take it
// once, even if a parent thread held it at the fork.
void tSemaphore::reopenInForkedChild(std::uint32_t count) {
    ::sem_init(&storage_, 0, count);
    semaphore_ = &storage_;
}

void tSemaphore::close() {
    if (semaphore_)
        ::sem_destroy(semaphore_);
    // Makes a second close, such as the destructor's after an explicit one, do nothing.
    semaphore_ = nullptr;
}

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
