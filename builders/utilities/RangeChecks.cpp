#include "builders/utilities/RangeChecks.h"

#include <cmath>

#include "foundation/FixedPoint/CompareDoubles.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin::detail {

namespace {

bool isInRange(double value, double minimum, double maximum) {
    if (compareWithTolerance(value, minimum) < 0)
        return false;
    if (!std::isfinite(value))
        return false;
    return std::isnan(maximum) || compareWithTolerance(value, maximum) <= 0;
}

}  // namespace

// clang-format off
double enforceInRange(double value, const AttributeIdentity& attribute, double minimum, double maximum) {
    if (isInRange(value, minimum, maximum))
        return value;
    QXERR_THROW((((-2147483647L-1) + 0x3FFA0000L) + 0x10), "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)", [&](qxerr::ElaborationBuilder& elaboration) {
        addAttributeElaboration(elaboration, attribute)
            .addUsageDouble("kUsageTypeInvalidValue", value)
            .addUsageDouble("kUsageTypeMinValue", minimum)
            .addUsageDouble("kUsageTypeMaxValue", maximum);
    });
}

int enforceInRange(int value, const AttributeIdentity& attribute, int minimum, int maximum) {
    if (isInRange(value, minimum, maximum))
        return value;
    QXERR_THROW((((-2147483647L-1) + 0x3FFA0000L) + 0x10), "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)", [&](qxerr::ElaborationBuilder& elaboration) {
        addAttributeElaboration(elaboration, attribute)
            .addUsageInt32("kUsageTypeInvalidValue", value)
            .addUsageInt32("kUsageTypeMinValue", minimum)
            .addUsageInt32("kUsageTypeMaxValue", maximum);
    });
}
// clang-format on

}  // namespace qxVelmarQXFgenPlugin::detail
