#pragma once

#include "foundation/qxerr/Status.h"

namespace atat {

// Call only inside a catch handler. Rethrows the exception being handled and writes it into `status`,
// which the caller passes empty: the driver's exception gives its own code and detail, std::bad_alloc
// -52000 ("Errors::outOfMemoryError") and any other standard exception -52003
// ("Errors::internalSoftwareError"), the last two with the exception's text under "std_exception_what".
// Anything else also gives -52003, without that text, so that nothing crosses a C boundary.
void translateException(qxerr::Status& status) noexcept;

}  // namespace atat
