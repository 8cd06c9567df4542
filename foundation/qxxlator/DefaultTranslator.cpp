/*
 * Supplies the fixed description of an error code from the explanation files, trying the requested
 * language first and English second. A lookup builds the path of the errors directory and searches
 * it; the outcome is copied into memory from the caller's allocator, or a failure goes into the
 * caller's status and null is returned. The translator record at the end makes this function
 * available to sessions.
 */
#include "foundation/qxxlator/DefaultTranslator.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxhtl/BasicString.h"
#include "foundation/qxsysq/InstallDirectories.h"
#include "foundation/qxxlator/Failure.h"
#include "foundation/qxxlator/PlatformCodes.h"
#include "foundation/qxxlator/explanation/ExplanationFiles.h"

namespace qxxlator {
namespace {

constexpr std::int32_t kEnglish = 0;

// The record is static and shared, so releasing it must leave it untouched.
void destroyNothing(Xlator*) {}

void lookUp(std::int32_t code, std::int32_t language, qxhtl::BasicString& description,
            qxerr::Status& status) {
    qxhtl::BasicString errorsDirectory;
    qxsysq::getSharedDataDir(errorsDirectory, status);
    errorsDirectory.append("/errors", status);
    findErrorDescriptionFromErrorsDir(errorsDirectory.c_str(), code, language, description, status);
}

}  // namespace

char* defaultGetStaticDesc(Xlator* /*xlator*/, std::int32_t code, std::uint32_t language,
                           AllocateText allocate, void* context, qxerr::Status* status) {
    if (status->isError())
        return nullptr;
    // The language argument also carries an environment index, which is used only in the debug
    // section below.
    const auto languageIndex = static_cast<std::int32_t>(languageIndexOf(language));
    qxhtl::BasicString description;
    // A status of its own keeps a failed first lookup away from the caller while English can still
    // be tried.
    qxerr::Status lookupStatus;
    lookUp(code, languageIndex, description, lookupStatus);
    // An empty description counts as a miss, like an error. When English was the requested
    // language there is no second try, and an error is reported by the branch below.
    if ((lookupStatus.isError() || description.empty()) && languageIndex != kEnglish) {
        // A fresh status, so the first lookup's error neither affects this one nor reaches the
        // caller if English succeeds.
        qxerr::Status englishStatus;
        lookUp(code, kEnglish, description, englishStatus);
        if (englishStatus.isError()) {
            qxerr::Status::mergeCopy(*status, englishStatus);
            return nullptr;
        }
    } else if (lookupStatus.isError()) {
        qxerr::Status::mergeCopy(*status, lookupStatus);
        return nullptr;
    }
    // Reached with an empty text when the last lookup reported no error but found nothing, which
    // callers must see as a failure.
    if (description.empty()) {
        if (raise(*status, qxerr::catalogue::qxapalerr_resourceNotFound.code,
                  QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_resourceNotFound)))
            qxdynlib::DebugSection(*status)
                .openObject(kXlatorDebug)
                .addString("qxxlator_defaultTranslator", "couldn't find description for code")
                .addInt32("code", code)
                .addInt32("lang", languageIndex)
                .addInt32("ade", static_cast<std::int32_t>(environmentIndexOf(language)))
                .closeObject();
        return nullptr;
    }
    return copyText(description.c_str(), description.length(), allocate, context, status);
}

Xlator* defaultXlator() {
    // Initialised once, even when several threads make the first call together.
    static Xlator record{kXlatorRecordSize, destroyNothing, defaultGetStaticDesc, nullptr};
    return &record;
}

}  // namespace qxxlator
