/*
 * Compares exception counts, so a status created during unwinding can still throw unless a newer
 * exception is propagating.
 */
#include "foundation/qxerr/ThrowingStatus.h"

#include "foundation/qxerr/Exception.h"

namespace qxerr {

ThrowingStatus::~ThrowingStatus() noexcept(false) {
    if (code < 0 && std::uncaught_exceptions() == uncaughtAtStart_)
        throwStatus(*this);
}

}  // namespace qxerr
