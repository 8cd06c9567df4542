/*
 * Builds a recursive lock from a pthread mutex and, beside it, an owner and an entry count. lock
 * takes the mutex first and only then writes both, so they change only under the mutex; unlock
 * compares the owner with the caller before it touches anything else.
 */
#include "foundation/qxapal/CqxCS.h"

#include "foundation/qxapal/RealtimeProbe.h"
#include "foundation/qxapal/detail/SystemCalls.h"

namespace CodeMart {

using qxVelmarQXFgenPlugin::nQXAPAL000::detail::realtimeDeadlineAfter;

CriticalSectionAttributes::CriticalSectionAttributes(bool realtimeKernel) {
    ::pthread_mutexattr_init(&attributes_);
    if (realtimeKernel)
        ::pthread_mutexattr_setprotocol(&attributes_, PTHREAD_PRIO_INHERIT);
    ::pthread_mutexattr_settype(&attributes_, PTHREAD_MUTEX_RECURSIVE);
}

CriticalSectionAttributes::~CriticalSectionAttributes() {
    ::pthread_mutexattr_destroy(&attributes_);
}

CqxCS::CqxCS() : record_(std::make_unique<LockRecord>()) {
    const CriticalSectionAttributes attributes(isRealtimeKernel());
    ::pthread_mutex_init(&record_->mutex, attributes.get());
}

CqxCS::~CqxCS() {
    ::pthread_mutex_destroy(&record_->mutex);
}

bool CqxCS::lock(std::uint32_t timeoutMilliseconds) {
    if (timeoutMilliseconds == kWaitForever) {
        ::pthread_mutex_lock(&record_->mutex);
    } else {
        // pthread_mutex_timedlock expects an absolute time on the realtime clock, so the relative
        // timeout is converted first.
        const timespec deadline = realtimeDeadlineAfter(timeoutMilliseconds);
        if (::pthread_mutex_timedlock(&record_->mutex, &deadline) != 0)
            return false;
    }
    record_->owner.store(::pthread_self(), std::memory_order_relaxed);
    ++record_->count;
    return true;
}

void CqxCS::unlock() {
    if (!::pthread_equal(record_->owner.load(std::memory_order_relaxed), ::pthread_self()))
        return;
    if (record_->count > 0)
        --record_->count;
    // After two locks the first unlock leaves count 1 and keeps the owner. The last one clears the
    // owner before releasing the mutex; clearing it afterwards could erase the next holder's
    // entry.
    if (record_->count == 0)
        record_->owner.store(0, std::memory_order_relaxed);
    ::pthread_mutex_unlock(&record_->mutex);
}

}  // namespace CodeMart
