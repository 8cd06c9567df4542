/*
 * Turns the exception being handled into a status and stores it as the engine's error information.
 * reportExceptionToIvi classifies the exception, then hands over to reportStatusToIvi, which also
 * serves callers that already hold a status.
 */
#include "miivi/errors/ExceptionReporting.h"

#include "foundation/qxerr/CurrentException.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "miivi/errors/FailureTexts.h"

namespace miivi {
namespace {

namespace Errors {
constexpr std::int32_t outOfMemoryError = ivierrors::ERR_OUT_OF_MEMORY;
constexpr std::int32_t internalSoftwareError = ivierrors::ERR_GENERIC;
}  // namespace Errors

}  // namespace

void statusFromCurrentException(qxerr::Status& status) {
    qxerr::statusFromCurrentException(status, Errors::outOfMemoryError, Errors::internalSoftwareError);
}

void reportExceptionToIvi(qxerr::Status& status, IviWrapperInterface& wrapper, ZylWrapper& translator,
                          std::int32_t language, std::uint32_t flags) {
    statusFromCurrentException(status);
    reportStatusToIvi(status, wrapper, translator, language, flags);
}

void reportStatusToIvi(qxerr::Status& status, IviWrapperInterface& wrapper, ZylWrapper& translator,
                       std::int32_t language, std::uint32_t flags) {
    // Changes status.code in place and must precede elaborate, which expects a code in the public
    // range.
    translator.mapErrorCode(&status.code);
    qxhtl::BasicString text;
    const char* elaboration = elaborate(translator, status, language, flags, text);
    // VI_FALSE leaves an earlier unread error in place, and noThrow keeps a failed store from
    // throwing out of the catch path.
    wrapper.SetErrorInfo(VI_FALSE, status.code, VI_SUCCESS, elaboration, true);
}

}  // namespace miivi
