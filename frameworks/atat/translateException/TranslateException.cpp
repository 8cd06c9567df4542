#include "frameworks/atat/translateException/TranslateException.h"

#include <exception>
#include <new>

#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/StandardExceptionText.h"

namespace atat {
namespace {

namespace Errors {
constexpr auto outOfMemoryError =
    static_cast<std::int32_t>(qxVelmarQXFgenPlugin::nQXAPAL000::kErrorMemoryFull);
constexpr auto internalSoftwareError =
    static_cast<std::int32_t>(qxVelmarQXFgenPlugin::nQXAPAL000::kErrorSoftwareFault);
}  // namespace Errors

}  // namespace

void translateException(qxerr::Status& status) {
    try {
        throw;
    } catch (const qxerr::ExceptionBase& exception) {
        qxerr::Status::mergeCopy(status, exception.status());
    } catch (const std::bad_alloc& exception) {
        qxerr::raiseWithExceptionText(status, Errors::outOfMemoryError,
                                      QXERR_SITE("Errors::outOfMemoryError"), exception);
    } catch (const std::exception& exception) {
        qxerr::raiseWithExceptionText(status, Errors::internalSoftwareError,
                                      QXERR_SITE("Errors::internalSoftwareError"), exception);
    }
}

}  // namespace atat
