#pragma once

#include <cstddef>
#include <mutex>
#include <string>

#include "foundation/qxerr/Status.h"

namespace atat {

// A status that collects errors by the status precedence rule: the first error stays until cleared.
// Any thread may call any operation; each holds the store's mutex for its whole duration.
class ErrorStore {
public:
    ErrorStore();
    ErrorStore(const ErrorStore&) = delete;
    ErrorStore& operator=(const ErrorStore&) = delete;
    virtual ~ErrorStore();

    // Merges a copy of `status`; true when its code took effect and its detail was copied.
    virtual bool storeError(const qxerr::Status& status);
    // Merges a copy of the stored status into `status`; true when the stored code took effect there and
    // its detail was copied.
    virtual bool getError(qxerr::Status& status);
    // Copies the stored detail text, cut to size - 1 bytes and terminated, into a non-null buffer of nonzero
    // size; answers the size the whole text needs (its length + 1), or 0 when there is no detail.
    virtual std::size_t copyDescription(char* buffer, std::size_t size);
    // The stored detail text, "" when there is none.
    virtual std::string description();
    // Back to success, with the detail text "{}".
    virtual void clear();

private:
    std::mutex mutex_;
    qxerr::Status status_;
};

}  // namespace atat
