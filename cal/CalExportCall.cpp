/*
 * Joins the C status record that callers hand in to the library's own status type, and words the
 * failures they read from it. The record is viewed in place rather than copied, so what is changed
 * through statusRecord is changed in the caller's memory. A null argument starts as an exception
 * in requirePointer, which the shared call path turns into a returned code.
 */
#include "cal/CalExportCall.h"

#include <cstddef>

#include "foundation/identity/Export.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/json/JsonWriter.h"
#include "foundation/qxhtl/BasicString.h"
#include "iviPlugin/session/FailureReport.h"
#include "miivi/errors/FailureTexts.h"
#include "miivi/errors/ZylWrapper.h"

namespace qxVelmarQXFgenPlugin::calExport {

// statusRecord casts one type to the other, so a field that moves or changes the size has to stop
// the build here.
static_assert(sizeof(qxVelmarCal_Status) == sizeof(qxerr::Status));
static_assert(offsetof(qxVelmarCal_Status, code) == offsetof(qxerr::Status, code));
static_assert(offsetof(qxVelmarCal_Status, capacity) == offsetof(qxerr::Status, capacity));
static_assert(offsetof(qxVelmarCal_Status, reallocate) == offsetof(qxerr::Status, reallocate));
static_assert(offsetof(qxVelmarCal_Status, detail) == offsetof(qxerr::Status, detail));

qxerr::Status* statusRecord(qxVelmarCal_Status* status) {
    return reinterpret_cast<qxerr::Status*>(status);
}

// Mapping rewrites the code it is given, so it works on the copy `told`, and the failure keeps its
// own code. Both sentences are ready before the old detail is cleared.
void describeFailure(qxerr::Status& failure) noexcept {
    try {
        miivi::ZylWrapper translator;
        const std::int32_t language = reportLanguage(VI_NULL);
        qxerr::Status told;
        qxerr::Status::mergeCopy(told, failure);
        translator.mapErrorCode(&told.code);
        qxhtl::BasicString description;
        qxhtl::BasicString elaboration;
        const char* sentence =
            miivi::describeCode(translator, language, told.code, kErrorReportFlags, description);
        const char* elaborated = miivi::elaborate(translator, told, language, kErrorReportFlags, elaboration);
        char* cursor = qxerr::Status::setDetail(failure, nullptr);
        cursor =
            qxerr::json::addString(cursor, "description", sentence, qxerr::json::growStatusDetail, &failure);
        qxerr::json::addString(cursor, "elaboration", elaborated, qxerr::json::growStatusDetail, &failure);
    } catch (...) {
        // Drops a half-written detail; the code stays.
        qxerr::Status::setDetail(failure, nullptr);
    }
}

void requirePointer(const void* pointer, const char* parameterName) {
    if (pointer)
        return;
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_NULL_POINTER, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageString("kUsageTypeParameterName", parameterName);
    });
}

}  // namespace qxVelmarQXFgenPlugin::calExport

// The status layer's own reallocation, for callers' records.
extern "C" QX_EXPORT bool qxVelmarCal_ReallocateStatus(qxVelmarCal_Status* status, std::int32_t newCapacity) {
    using namespace qxVelmarQXFgenPlugin::calExport;
    // A null record answers false before it is dereferenced.
    return status && qxerr::Status::defaultReallocate(*statusRecord(status), newCapacity);
}
