#pragma once

#include "foundation/qxerr/Status.h"

namespace atat {

// Call only inside a catch handler: classifies the exception being handled into `status` by the
// precedence rule. The driver's exception gives its own status; std::bad_alloc -52000
// ("Errors::outOfMemoryError") and any other standard exception -52003 ("Errors::internalSoftwareError"),
// the last two with the exception's text under "std_exception_what". Anything else keeps propagating.
void translateException(qxerr::Status& status);

}  // namespace atat
