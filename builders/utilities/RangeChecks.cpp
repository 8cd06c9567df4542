#include "builders/utilities/RangeChecks.h"

#include <cmath>
#include <optional>

#include "foundation/FixedPoint/CompareDoubles.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "frameworks/midt/builders/UsageValue.h"

namespace qxVelmarQXFgenPlugin {
namespace {

bool isInRange(double value, double minimum, double maximum) {
    if (compareWithTolerance(value, minimum) < 0)
        return false;
    if (!std::isfinite(value))
        return false;
    return std::isnan(maximum) || compareWithTolerance(value, maximum) <= 0;
}

// Double limits are written as float entries, int limits as int32 entries; a limit not given is not named.
template <typename T>
[[noreturn]] void throwOutOfRange(T value, const AttributeIdentity& attribute, T minimum,
                                  std::optional<T> maximum) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
        addAttributeElaboration(elaboration, attribute);
        midt::addUsageValue(elaboration, "kUsageTypeInvalidValue", value, attribute.id);
        midt::addUsageValue(elaboration, "kUsageTypeMinValue", minimum, attribute.id);
        if (maximum)
            midt::addUsageValue(elaboration, "kUsageTypeMaxValue", *maximum, attribute.id);
    });
}

template <typename T>
T enforceInRangeAs(T value, const AttributeIdentity& attribute, T minimum, T maximum) {
    if (!isInRange(value, minimum, maximum))
        throwOutOfRange(value, attribute, minimum, std::optional<T>(maximum));
    return value;
}

}  // namespace

double enforceInRange(double value, const AttributeIdentity& attribute, const ValueRange<double>& range) {
    return enforceInRangeAs(value, attribute, range.minimum, range.maximum);
}

int enforceInRange(int value, const AttributeIdentity& attribute, const ValueRange<int>& range) {
    return enforceInRangeAs(value, attribute, range.minimum, range.maximum);
}

bool fallsShortOf(double value, double minimum, bool minimumTaken) {
    const int comparison = compareWithTolerance(value, minimum);
    return comparison < 0 || (comparison == 0 && !minimumTaken);
}

void enforceAtLeast(double value, const AttributeIdentity& attribute, double minimum, bool minimumTaken) {
    if (fallsShortOf(value, minimum, minimumTaken))
        throwOutOfRange(value, attribute, minimum, std::optional<double>());
}

}  // namespace qxVelmarQXFgenPlugin
