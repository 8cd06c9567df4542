#pragma once

#include <exception>

#include "foundation/qxerr/Status.h"

namespace qxerr {

// A status for status-passing calls that throws its error when the scope ends. It never throws while
// another exception is propagating (that second error is dropped), and warnings are never thrown.
class ThrowingStatus : public Status {
public:
    ThrowingStatus() = default;
    ~ThrowingStatus() noexcept(false);

private:
    int uncaughtAtStart_ = std::uncaught_exceptions();
};

}  // namespace qxerr
