/*
 * Turns the exception being handled into a status, then reports that status as the IVI error
 * information of a session. The two steps are guarded separately, so a failure while reporting
 * does not undo the classification.
 */
#include "iviPlugin/session/FailureReport.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "miivi/errors/ExceptionReporting.h"
#include "miivi/iviwrapper/IviWrapper.h"
#include "miivi/session/LanguageAccessor.h"

namespace qxVelmarQXFgenPlugin {
namespace {

void classifyCurrentException(qxerr::Status& status) noexcept {
    // Classifying may itself throw, and an exception leaving a noexcept function ends the process;
    // the fallback sets the internal software error code instead.
    try {
        miivi::statusFromCurrentException(status);
    } catch (...) {
        qxerr::Status::setCodeWithConstant(
            status, qxerr::catalogue::ERR_GENERIC_internalSoftwareError.code,
            QXERR_ENTRY_SITE(qxerr::catalogue::ERR_GENERIC_internalSoftwareError));
    }
}

}  // namespace

std::int32_t reportLanguage(ViSession vi) {
    return miivi::getLanguageAccessor().getLanguage(miivi::IviWrapper(vi));
}

void reportCurrentException(qxerr::Status& status, ViSession vi, std::int32_t language) noexcept {
    classifyCurrentException(status);
    try {
        miivi::ZylWrapper translator;
        miivi::IviWrapper wrapper(vi);
        miivi::reportStatusToIvi(status, wrapper, translator, language, kErrorReportFlags);
    } catch (...) {
        // The status keeps the failure; only its message is lost.
    }
}

}  // namespace qxVelmarQXFgenPlugin
