#include "foundation/qxapal/CQXMutex.h"

#include <cstdlib>

CQXMutex::CQXMutex() : record_(std::make_unique<LockRecord>()) {}

CQXMutex::~CQXMutex() {
    ::pthread_mutex_destroy(&record_->mutex);
}

void CQXMutex::lock() {
    // The error-checking mutex refuses (EDEADLK) a second lock by its holder instead of blocking forever.
    if (::pthread_mutex_lock(&record_->mutex) != 0 || record_->locked == 1)
        std::abort();
    record_->owner = ::pthread_self();
    record_->locked = 1;
}

void CQXMutex::unlock() {
    record_->locked = 0;
    record_->owner = 0;
    ::pthread_mutex_unlock(&record_->mutex);
}

namespace CodeMart {
namespace {

// Never destroyed: reference counts may still change while the process exits.
CQXMutex& counterMutex() {
    static CQXMutex* mutex = new CQXMutex;
    return *mutex;
}

std::int32_t changeCounter(std::int32_t* counter, std::int32_t step) {
    CQXMutex& mutex = counterMutex();
    mutex.lock();
    const std::int32_t value = *counter += step;
    mutex.unlock();
    return value;
}

}  // namespace

std::int32_t interlockedIncrement(std::int32_t* counter) {
    return changeCounter(counter, 1);
}
std::int32_t interlockedDecrement(std::int32_t* counter) {
    return changeCounter(counter, -1);
}

}  // namespace CodeMart
