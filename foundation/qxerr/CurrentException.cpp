/*
 * Turns the exception being handled into status information by rethrowing it and catching it again
 * by type. One function fills a caller's status, the other hands out the status inside the
 * exception itself.
 */
#include "foundation/qxerr/CurrentException.h"

#include <exception>
#include <new>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/json/JsonWriter.h"

namespace qxerr {
namespace {

void raiseWithExceptionText(Status& status, std::int32_t code, const ErrorSite& site,
                            const std::exception& exception) {
    // A false answer ends the call here, before the exception's text is added.
    if (!Status::setCodeWithConstant(status, code, site))
        return;
    char* end = Status::reserveDetail(status, 2);
    json::addString(end, "std_exception_what", exception.what(), json::growStatusDetail, &status);
}

}  // namespace

void statusFromCurrentException(Status& status, std::int32_t outOfMemoryCode,
                                std::int32_t internalErrorCode) {
    try {
        throw;
    } catch (const ExceptionBase& exception) {
        Status::mergeCopy(status, exception.status());
    } catch (const std::bad_alloc& exception) {
        // This handler has to come before the one for std::exception: std::bad_alloc derives from
        // it and would otherwise get internalErrorCode.
        raiseWithExceptionText(status, outOfMemoryCode, QXERR_FORWARDED_SITE(forwarded::outOfMemoryError),
                               exception);
    } catch (const std::exception& exception) {
        raiseWithExceptionText(status, internalErrorCode,
                               QXERR_FORWARDED_SITE(forwarded::internalSoftwareError), exception);
    }
}

Status* statusOfCurrentException() noexcept {
    try {
        throw;
    } catch (ExceptionBase& exception) {
        // The bare rethrow reuses the same exception object and the catch is by reference, so the
        // pointer is good only while that exception lives.
        return &exception.status();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace qxerr
