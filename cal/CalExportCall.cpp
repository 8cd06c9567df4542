#include "cal/CalExportCall.h"

#include <cstddef>

#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxVelmarQXFgenPlugin::calExport {

static_assert(sizeof(qxVelmarCal_Status) == sizeof(qxerr::Status));
static_assert(offsetof(qxVelmarCal_Status, code) == offsetof(qxerr::Status, code));
static_assert(offsetof(qxVelmarCal_Status, capacity) == offsetof(qxerr::Status, capacity));
static_assert(offsetof(qxVelmarCal_Status, reallocate) == offsetof(qxerr::Status, reallocate));
static_assert(offsetof(qxVelmarCal_Status, detail) == offsetof(qxerr::Status, detail));

qxerr::Status* statusRecord(qxVelmarCal_Status* status) {
    return reinterpret_cast<qxerr::Status*>(status);
}

void requirePointer(const void* pointer, const char* parameterName) {
    if (pointer)
        return;
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_NULL_POINTER, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageString("kUsageTypeParameterName", parameterName);
    });
}

}  // namespace qxVelmarQXFgenPlugin::calExport
