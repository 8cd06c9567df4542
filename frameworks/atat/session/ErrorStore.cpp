/*
 * Keeps one status behind a mutex and passes errors in and out by the same merge, so an error
 * already at the destination stays. Each operation locks for its whole body, so a code and its
 * detail are seen together. Only clear makes room for another error.
 */
#include "frameworks/atat/session/ErrorStore.h"

#include <algorithm>
#include <cstring>

namespace atat {

ErrorStore::ErrorStore() = default;

ErrorStore::~ErrorStore() = default;

bool ErrorStore::storeError(const qxerr::Status& status) {
    std::lock_guard<std::mutex> lock(mutex_);
    bool complete = false;
    return qxerr::Status::mergeCopy(status_, status, &complete) && complete;
}

bool ErrorStore::getError(qxerr::Status& status) {
    std::lock_guard<std::mutex> lock(mutex_);
    bool complete = false;
    return qxerr::Status::mergeCopy(status, status_, &complete) && complete;
}

std::size_t ErrorStore::copyDescription(char* buffer, std::size_t size) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!status_.detail)
        return 0;
    // With the text "abc" needed is 4; a buffer of 3 bytes gets "ab" and the terminator, and the
    // answer is still 4.
    const std::size_t needed = std::strlen(status_.detail) + 1;
    if (buffer && size > 0) {
        const std::size_t copied = std::min(needed - 1, size - 1);
        std::memcpy(buffer, status_.detail, copied);
        buffer[copied] = '\0';
    }
    return needed;
}

std::string ErrorStore::description() {
    std::lock_guard<std::mutex> lock(mutex_);
    return status_.detailText();
}

void ErrorStore::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    status_.code = 0;
    qxerr::Status::setDetail(status_, "{}");
}

}  // namespace atat
