#include "cal/CalValueChecks.h"

#include <cmath>

#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxVelmarQXFgenPlugin::calChecks {

void throwInvalidRequestedValue(double requested) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageDouble("kUsageTypeRequestedValue", requested);
    });
}

void throwOutOfRange(double minimum, double maximum, double requested) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageDouble("kUsageTypeMinValue", minimum)
            .addUsageDouble("kUsageTypeMaxValue", maximum)
            .addUsageDouble("kUsageTypeRequestedValue", requested);
    });
}

void requireFinite(double value) {
    if (!std::isfinite(value))
        throwInvalidRequestedValue(value);
}

void requirePositive(double value) {
    if (!std::isfinite(value) || value <= 0.0)
        throwInvalidRequestedValue(value);
}

}  // namespace qxVelmarQXFgenPlugin::calChecks
