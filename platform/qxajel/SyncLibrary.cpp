/*
 * Holds the process-wide record of sessions, armed faults and logged calls that the test functions
 * read and change. One mutex guards all of it, and each operation on that state holds it for its
 * whole body. No operation may therefore call another on the same object, since std::mutex is not
 * recursive.
 */
#include "platform/qxajel/SyncLibrary.h"

#include "platform/common/LibraryStatus.h"

namespace qxajel::detail {
void report(qxajel_Status* status, std::int32_t code, const char* reason) {
    qxplatform::report(status, code, "qxajel_debug", reason);
}

SyncLibrary& SyncLibrary::instance() {
    static SyncLibrary& library = *new SyncLibrary;
    return library;
}

bool SyncLibrary::enter(const char* function, std::uint32_t key, qxajel_Status* status) {
    std::lock_guard lock(mutex_);
    if (logging_)
        log_.push_back(testing::Call{function, key});
    const auto fault = faults_.find(function);
    if (fault == faults_.end())
        return true;
    // Reported before the erase below, which destroys the fault. With a count of 2, the first call
    // leaves 1, the second erases the entry and the third gets true; a negative count is never
    // decremented.
    report(status, fault->second.code, "injected fault");
    if (fault->second.remaining > 0 && --fault->second.remaining == 0)
        faults_.erase(fault);
    return false;
}

void SyncLibrary::add(std::uint32_t key, const testing::Registration& registration, qxajel_Status* status) {
    std::lock_guard lock(mutex_);
    if (!sessions_.emplace(key, registration).second)
        report(status, qxajel_ErrorSessionExists, "session key already registered");
}

std::uint32_t SyncLibrary::addWithNewKey(const testing::Registration& registration) {
    std::lock_guard lock(mutex_);
    // Skips keys that are already registered, and 0, which the counter reaches when it wraps. If
    // 0x10000000 is taken, the result is 0x10000001 and the counter moves on to 0x10000002.
    while (sessions_.count(nextKey_) != 0 || nextKey_ == 0)
        ++nextKey_;
    const std::uint32_t key = nextKey_++;
    sessions_.emplace(key, registration);
    return key;
}

void SyncLibrary::remove(std::uint32_t key, qxajel_Status* status) {
    std::lock_guard lock(mutex_);
    if (sessions_.erase(key) == 0)
        report(status, qxajel_ErrorUnknownSession, "session key not registered");
}

bool SyncLibrary::find(std::uint32_t key, testing::Registration& registration) {
    std::lock_guard lock(mutex_);
    const auto found = sessions_.find(key);
    if (found == sessions_.end())
        return false;
    // Copied out so that the caller can use the table pointers after the lock is released.
    registration = found->second;
    return true;
}

std::vector<std::uint32_t> SyncLibrary::keys() {
    std::lock_guard lock(mutex_);
    std::vector<std::uint32_t> keys;
    for (const auto& entry : sessions_)
        keys.push_back(entry.first);
    return keys;
}

void SyncLibrary::reset() {
    std::lock_guard lock(mutex_);
    sessions_.clear();
    nextKey_ = kFirstHandedOutKey;
    faults_.clear();
    logging_ = false;
    log_.clear();
}

void SyncLibrary::failCall(const std::string& function, std::int32_t code, int times) {
    std::lock_guard lock(mutex_);
    // Arming a function again replaces its earlier fault and count; faults do not queue up.
    faults_[function] = Fault{code, times};
}

void SyncLibrary::enableCallLog(bool enabled) {
    std::lock_guard lock(mutex_);
    logging_ = enabled;
}

std::vector<testing::Call> SyncLibrary::callLog() {
    std::lock_guard lock(mutex_);
    return log_;
}

void SyncLibrary::clearCallLog() {
    std::lock_guard lock(mutex_);
    log_.clear();
}

}  // namespace qxajel::detail
