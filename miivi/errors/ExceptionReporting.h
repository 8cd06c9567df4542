#pragma once

#include <cstdint>

#include "foundation/qxerr/Status.h"
#include "miivi/errors/ZylWrapper.h"
#include "miivi/iviwrapper/IviWrapperInterface.h"

// The catch path of every exported function and engine callback. Call only inside a catch handler; an
// exception that is neither the driver's nor a standard one keeps propagating.
namespace miivi {

// Classifies the exception being handled into `status` (an earlier error there stays): the driver's
// exception gives its own status, std::bad_alloc 0xBFFA0056, any other standard exception 0xBFFA0000, the
// last two with the exception's text under "std_exception_what".
void statusFromCurrentException(qxerr::Status& status);

// Maps the status code into the public range and stores it with its localized text as the engine's
// error information of the adapter's session.
void reportStatusToIvi(qxerr::Status& status, IviWrapperInterface& wrapper, ZylWrapper& translator,
                       std::int32_t language, std::uint32_t flags);

// Classifies, maps the code into the public range and stores it with its localized text as the engine's
// error information of the adapter's session. The caller then answers status.code.
void reportExceptionToIvi(qxerr::Status& status, IviWrapperInterface& wrapper, ZylWrapper& translator,
                          std::int32_t language, std::uint32_t flags);

}  // namespace miivi
