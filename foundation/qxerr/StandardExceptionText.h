#pragma once

#include <cstdint>
#include <exception>

#include "foundation/qxerr/ErrorSite.h"
#include "foundation/qxerr/Status.h"

namespace qxerr {

// Raises `code` from `site` into `status` (with its error constant); when the code takes effect, the
// detail also gets the exception's text under "std_exception_what". For the catch paths that turn a
// standard exception into a status.
void raiseWithExceptionText(Status& status, std::int32_t code, const ErrorSite& site,
                            const std::exception& exception);

}  // namespace qxerr
