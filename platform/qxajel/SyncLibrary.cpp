#include "platform/qxajel/SyncLibrary.h"

#include <cstdio>
#include <cstring>

namespace qxajel::detail {
namespace {

constexpr char kDetailSentinel = 'J';

bool takesEffect(std::int32_t current, std::int32_t next) {
    return current == 0 ? next != 0 : current > 0 && next < 0;
}

bool writeDetail(qxajel_Status& status, const char* text) {
    const std::size_t length = std::strlen(text);
    const auto required = static_cast<std::int32_t>(length + 2);
    if (status.capacity < static_cast<std::uint32_t>(required) &&
        (!status.reallocate || !status.reallocate(&status, required)))
        return false;
    if (!status.detail)
        return false;
    std::memcpy(status.detail, text, length + 1);
    std::memset(status.detail + length, 0, status.capacity - length - 1);
    status.detail[status.capacity - 1] = kDetailSentinel;
    return true;
}

}  // namespace

void report(qxajel_Status* status, std::int32_t code, const char* reason) {
    if (!status || !takesEffect(status->code, code))
        return;
    status->code = code;
    char text[256];
    const int length = std::snprintf(text, sizeof text, R"({"qxajel_debug":{"code":%d,"reason":"%s"}})",
                                     static_cast<int>(code), reason);
    const bool written =
        length > 0 && static_cast<std::size_t>(length) < sizeof text && writeDetail(*status, text);
    if (!written && status->detail)
        writeDetail(*status, "{}");
}

SyncLibrary& SyncLibrary::instance() {
    static SyncLibrary library;
    return library;
}

bool SyncLibrary::enter(const char* function, std::uint32_t key, qxajel_Status* status) {
    std::lock_guard lock(mutex_);
    if (logging_)
        log_.push_back(testing::Call{function, key});
    const auto fault = faults_.find(function);
    if (fault == faults_.end())
        return true;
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
