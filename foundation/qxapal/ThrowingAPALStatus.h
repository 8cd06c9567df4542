#pragma once

#include <exception>

#include "foundation/qxapal/tStatus.h"
#include "foundation/qxerr/Status.h"

namespace qxerr {

// Holds a platform status for a scope and throws its error when the scope ends (never while another
// exception is propagating; warnings are not thrown).
class ThrowingAPALStatus {
public:
    ThrowingAPALStatus() = default;
    ThrowingAPALStatus(const ThrowingAPALStatus&) = delete;
    ThrowingAPALStatus& operator=(const ThrowingAPALStatus&) = delete;
    ~ThrowingAPALStatus() noexcept(false);

    operator nQXAPALS100::tStatus&() { return status_; }
    nQXAPALS100::tStatus& status() { return status_; }

    // Code and location of a platform record into a status; answers whether the detail is complete.
    static bool toStatus(const nQXAPALS100::tStatus& record, Status& status);

private:
    nQXAPALS100::tStatus status_;
    int uncaughtAtStart_ = std::uncaught_exceptions();
};

}  // namespace qxerr
