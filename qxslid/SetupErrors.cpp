/*
 * Puts the failures of option parsing and device lookup into a status. The raises take their code
 * from the error catalogue, except for service failures, which forward the code they are given.
 * Extra text is attached through the builder that a raise returns.
 */
#include "qxslid/SetupErrors.h"

#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/json/JsonWriter.h"

namespace qxslid {
qxerr::ElaborationBuilder raiseBadOptionValue(qxerr::Status& status) {
    return QXERR_RAISE_ENTRY(status, qxerr::catalogue::ERR_BAD_OPTION_VALUE);
}

void addElaboration(const qxerr::ElaborationBuilder& builder, qxerr::Status& status, const char* usage) {
    // A null builder means that the raise did not take effect, so the detail of the earlier error
    // stays untouched.
    if (builder.isNull())
        return;
    using qxerr::json::addString;
    using qxerr::json::growStatusDetail;
    char* entry = qxerr::json::openObject(builder.position(), nullptr, growStatusDetail, &status);
    entry = addString(entry, "type", "elaboration", growStatusDetail, &status);
    addString(entry, "usage", usage, growStatusDetail, &status);
}

void raiseBadOptionValue(qxerr::Status& status, const char* usage) {
    addElaboration(raiseBadOptionValue(status), status, usage);
}

qxerr::ElaborationBuilder raiseSoftwareFault(qxerr::Status& status) {
    return QXERR_RAISE_ENTRY(status, qxerr::catalogue::qxapalerr_softwareFault_internalUseOnly);
}

void raiseServiceFailure(qxerr::Status& status, std::int32_t error) {
    QXERR_RAISE_FORWARDED(status, error, qxerr::forwarded::error);
}

// Called from the catch block of the noexcept reportingMemoryFull, where an exception leaving this
// function would terminate the process.
void raiseMemoryFull(qxerr::Status& status) {
    qxerr::Status::setCodeWithConstant(status, qxerr::catalogue::qxapalerr_memoryFull.code,
                                       QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_memoryFull));
}

}  // namespace qxslid
