#include "foundation/qxapal/tSemaphore.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <new>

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

std::int64_t openCode(int error, tSemaphore::OpenMode mode) {
    const std::int64_t missing =
        mode == tSemaphore::kOpenExisting ? kErrorObjectNotFound : kErrorInvalidParameter;
    return platformCodeForErrno(error,
                                {{EPERM, kErrorSoftwareFault},
                                 {ENOENT, missing},
                                 {EEXIST, kErrorObjectNameCollision},
                                 {EINVAL, kErrorInvalidParameter},
                                 {ENAMETOOLONG, kErrorInvalidParameter},
                                 {ENOSYS, kErrorNotSupported}},
                                kErrorOsFault);
}

std::int64_t waitCode(int error) {
    return platformCodeForErrno(error,
                                {{EAGAIN, kErrorTimeout},
                                 {ETIMEDOUT, kErrorTimeout},
                                 {EINVAL, kErrorInvalidParameter},
                                 {EDEADLK, kErrorSoftwareFault},
                                 {ENOSYS, kErrorNotSupported}},
                                kErrorSynchronization);
}

int openFlags(tSemaphore::OpenMode mode) {
    switch (mode) {
        case tSemaphore::kOpenOrCreate:
            return O_CREAT;
        case tSemaphore::kCreateOwned:
        case tSemaphore::kCreateNew:
            return O_CREAT | O_EXCL;
        default:
            return 0;
    }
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

void tSemaphore::openNamed(std::uint32_t initialCount, const char* name, OpenMode mode,
                           nQXAPALS100::tStatus& status) {
    close();
    owner_ = mode == kCreateOwned;
    const std::size_t length = name ? std::strlen(name) : 0;
    if (!name || length > kMaxNameLength) {
        owner_ = false;
        QXAPAL_SET_CODE(status, kErrorInvalidParameter);
        return;
    }
    name_ = new (std::nothrow) char[length + 2];
    if (!name_) {
        owner_ = false;
        QXAPAL_SET_CODE(status, kErrorMemoryFull);
        return;
    }
    name_[0] = '/';
    std::memcpy(name_ + 1, name, length + 1);
    sem_t* opened = ::sem_open(name_, openFlags(mode), 0660, initialCount);
    if (opened == SEM_FAILED) {
        owner_ = false;
        QXAPAL_SET_CODE(status, openCode(errno, mode));
        return;
    }
    semaphore_ = opened;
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
        const timespec deadline = detail::realtimeDeadlineAfter(milliseconds);
        result =
            detail::retryingAfterSignal([this, &deadline] { return ::sem_timedwait(semaphore_, &deadline); });
    }
    if (result == 0)
        return true;
    QXAPAL_SET_CODE(status, waitCode(errno));
    return false;
}

void tSemaphore::unlink() {
    owner_ = false;
    if (name_)
        ::sem_unlink(name_);
}

void tSemaphore::close() {
    if (semaphore_) {
        if (name_) {
            ::sem_close(semaphore_);
        } else {
            ::sem_destroy(semaphore_);
        }
        semaphore_ = nullptr;
    }
    if (owner_)
        unlink();
    delete[] name_;
    name_ = nullptr;
}

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
