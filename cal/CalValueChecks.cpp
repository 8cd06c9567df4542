#include "cal/CalValueChecks.h"

#include <cmath>

#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxVelmarQXFgenPlugin::calChecks {

void throwInvalidRequestedValue(const char* parameter, double requested) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageString("kUsageTypeParameterName", parameter)
            .addUsageDouble("kUsageTypeRequestedValue", requested);
    });
}

void throwOutOfRange(const char* parameter, double minimum, double maximum, double requested) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageString("kUsageTypeParameterName", parameter)
            .addUsageDouble("kUsageTypeMinValue", minimum)
            .addUsageDouble("kUsageTypeMaxValue", maximum)
            .addUsageDouble("kUsageTypeRequestedValue", requested);
    });
}

void requireFinite(const char* parameter, double value) {
    if (!std::isfinite(value))
        throwInvalidRequestedValue(parameter, value);
}

void requirePositive(const char* parameter, double value) {
    if (!std::isfinite(value) || value <= 0.0)
        throwInvalidRequestedValue(parameter, value);
}

void requireWithin(const char* parameter, std::int64_t value, std::int64_t lowest, std::int64_t highest) {
    if (value < lowest || value > highest)
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageString("kUsageTypeParameterName", parameter)
                .addUsageInt64("kUsageTypeMinValue", lowest)
                .addUsageInt64("kUsageTypeMaxValue", highest)
                .addUsageInt64("kUsageTypeRequestedValue", value);
        });
}

}  // namespace qxVelmarQXFgenPlugin::calChecks
