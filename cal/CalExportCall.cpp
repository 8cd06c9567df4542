#include "cal/CalExportCall.h"

#include <cstddef>

#include "foundation/identity/Export.h"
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

// The status layer's own reallocation, for callers' records.
extern "C" QX_EXPORT bool qxVelmarCal_ReallocateStatus(qxVelmarCal_Status* status, std::int32_t newCapacity) {
    using namespace qxVelmarQXFgenPlugin::calExport;
    return status && qxerr::Status::defaultReallocate(*statusRecord(status), newCapacity);
}
