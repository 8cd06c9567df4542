#pragma once

#include <cstdint>

#include "foundation/qxerr/Status.h"

namespace qxerr {

// Call only inside a catch handler: classifies the exception being handled into `status` by the
// precedence rule. The driver's exception gives its own status; std::bad_alloc `outOfMemoryCode`
// ("Errors::outOfMemoryError") and any other standard exception `internalErrorCode`
// ("Errors::internalSoftwareError"), the last two with the exception's text under "std_exception_what".
// Any other exception keeps propagating.
void statusFromCurrentException(Status& status, std::int32_t outOfMemoryCode, std::int32_t internalErrorCode);

// Call only inside a catch handler: the status of the exception being handled, null when it is not the
// driver's own, so that what happens while it is handled can be added to its text.
Status* statusOfCurrentException() noexcept;

}  // namespace qxerr
