#include "cal/CalValueChecks.h"

#include <cmath>

#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin::calChecks {

// clang-format off
void throwInvalidRequestedValue(double requested) {
    QXERR_THROW((((-2147483647L-1) + 0x3FFA0000L) + 0x10), "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)",
                [&](qxerr::ElaborationBuilder& b) { b.addUsageDouble("kUsageTypeRequestedValue", requested); });
}

void throwOutOfRange(double minimum, double maximum, double requested) {
    QXERR_THROW((((-2147483647L-1) + 0x3FFA0000L) + 0x10), "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)",
                [&](qxerr::ElaborationBuilder& b) {
                    b.addUsageDouble("kUsageTypeMinValue", minimum)
                        .addUsageDouble("kUsageTypeMaxValue", maximum)
                        .addUsageDouble("kUsageTypeRequestedValue", requested);
                });
}
// clang-format on

void requireFinite(double value) {
    if (!std::isfinite(value))
        throwInvalidRequestedValue(value);
}

void requirePositive(double value) {
    if (!std::isfinite(value) || value <= 0.0)
        throwInvalidRequestedValue(value);
}

}  // namespace qxVelmarQXFgenPlugin::calChecks
