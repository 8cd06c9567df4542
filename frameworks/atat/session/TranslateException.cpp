/*
 * Turns the exception in flight into a status by rethrowing it and letting the order of the catch
 * clauses classify it. The driver's exception brings a complete status, which is copied; the
 * others get a fixed code and, where there is one, their text. Nothing propagates to the caller.
 */
#include "frameworks/atat/session/TranslateException.h"

#include <exception>
#include <new>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/json/JsonWriter.h"

namespace atat {
namespace {

namespace Errors {
constexpr std::int32_t outOfMemoryError = qxerr::catalogue::qxapalerr_memoryFull.code;
constexpr std::int32_t internalSoftwareError = qxerr::catalogue::qxapalerr_softwareFault.code;
}  // namespace Errors

void raiseWithExceptionText(qxerr::Status& status, std::int32_t code, const qxerr::ErrorSite& site,
                            const char* what) {
    // Without a text, or when the code is not set, no detail is added.
    if (!qxerr::Status::setCodeWithConstant(status, code, site) || !what)
        return;
    char* end = qxerr::Status::reserveDetail(status, 2);
    qxerr::json::addString(end, "std_exception_what", what, qxerr::json::growStatusDetail, &status);
}

}  // namespace

void translateException(qxerr::Status& status) noexcept {
    try {
        // A bare throw rethrows the current exception; with none being handled it would call
        // std::terminate.
        throw;
    } catch (const qxerr::ExceptionBase& exception) {
        qxerr::Status::mergeCopy(status, exception.status());
    } catch (const std::bad_alloc& exception) {
        // std::bad_alloc derives from std::exception, so its clause must stand before the general
        // one to keep its own code.
        raiseWithExceptionText(status, Errors::outOfMemoryError,
                               QXERR_FORWARDED_SITE(qxerr::forwarded::outOfMemoryError), exception.what());
    } catch (const std::exception& exception) {
        raiseWithExceptionText(status, Errors::internalSoftwareError,
                               QXERR_FORWARDED_SITE(qxerr::forwarded::internalSoftwareError),
                               exception.what());
    } catch (...) {
        raiseWithExceptionText(status, Errors::internalSoftwareError,
                               QXERR_FORWARDED_SITE(qxerr::forwarded::internalSoftwareError), nullptr);
    }
}

}  // namespace atat
