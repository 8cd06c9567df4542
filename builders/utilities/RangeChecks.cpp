/*
 * Holds numeric attribute values to their limits and raises one common form of refusal. The
 * enforceInRange overloads and enforceInTiedRange share one template that tests the value, then
 * either returns it or throws. The bound checks instead go through a signed comparison, because a
 * bound there may be excluded. Nothing is stored between calls.
 */
#include "builders/utilities/RangeChecks.h"

#include <cmath>
#include <optional>

#include "builders/utilities/TiedAttribute.h"
#include "foundation/FixedPoint/CompareDoubles.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "frameworks/midt/builders/UsageValue.h"

namespace qxVelmarQXFgenPlugin {
namespace {

bool isInRange(double value, double minimum, double maximum) {
    if (compareWithTolerance(value, minimum) < 0)
        return false;
    // Needed besides the comparisons: positive infinity would otherwise pass when the maximum is
    // infinite or NaN.
    if (!std::isfinite(value))
        return false;
    return std::isnan(maximum) || compareWithTolerance(value, maximum) <= 0;
}

// Double limits are written as float entries, int limits as int32 entries; a limit not given is not named,
// nor an attribute the limits are not tied to.
template <typename T>
[[noreturn]] void throwOutOfRange(T value, const AttributeIdentity& attribute, std::optional<T> minimum,
                                  std::optional<T> maximum, const TiedValue* tiedTo = nullptr) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
        addAttributeElaboration(elaboration, attribute);
        midt::addUsageValue(elaboration, "kUsageTypeInvalidValue", value, attribute.id);
        // Minimum and maximum are separate options so that a one-sided check can name just the
        // bound that was passed.
        if (minimum)
            midt::addUsageValue(elaboration, "kUsageTypeMinValue", *minimum, attribute.id);
        if (maximum)
            midt::addUsageValue(elaboration, "kUsageTypeMaxValue", *maximum, attribute.id);
        if (tiedTo)
            addTiedAttribute(elaboration, tiedTo->attribute, tiedTo->value);
    });
}

// `beyond` compares the value with the bound, positive on its outer side.
bool liesPast(int beyond, bool boundTaken) {
    // With a bound of 5, a value comparing equal gives 0 and lies past it only when the bound is
    // not taken.
    return beyond > 0 || (beyond == 0 && !boundTaken);
}

// An int is compared as a double, which holds it exactly, while T keeps the refusal's entries in
// int32 form.
template <typename T>
T enforceInRangeAs(T value, const AttributeIdentity& attribute, T minimum, T maximum,
                   const TiedValue* tiedTo = nullptr) {
    if (!isInRange(value, minimum, maximum))
        throwOutOfRange(value, attribute, std::optional<T>(minimum), std::optional<T>(maximum), tiedTo);
    return value;
}

}  // namespace

double enforceInRange(double value, const AttributeIdentity& attribute, const ValueRange<double>& range) {
    return enforceInRangeAs(value, attribute, range.minimum, range.maximum);
}

int enforceInRange(int value, const AttributeIdentity& attribute, const ValueRange<int>& range) {
    return enforceInRangeAs(value, attribute, range.minimum, range.maximum);
}

double enforceInTiedRange(double value, const AttributeIdentity& attribute, const ValueRange<double>& range,
                          const TiedValue& tiedTo) {
    return enforceInRangeAs(value, attribute, range.minimum, range.maximum, &tiedTo);
}

bool fallsShortOf(double value, const ValueBound& minimum) {
    // The sign is flipped so that below the minimum counts as the outer side: value 1 against
    // minimum 2 compares negative, which becomes positive.
    return liesPast(-compareWithTolerance(value, minimum.value), minimum.taken);
}

bool exceeds(double value, const ValueBound& maximum) {
    return liesPast(compareWithTolerance(value, maximum.value), maximum.taken);
}

void enforceWithinBounds(double value, const AttributeIdentity& attribute, const ValueBound& minimum,
                         const ValueBound& maximum) {
    // The minimum is tested first, so a value past both bounds is refused for the minimum alone.
    if (fallsShortOf(value, minimum))
        throwOutOfRange(value, attribute, std::optional<double>(minimum.value), std::optional<double>());
    if (exceeds(value, maximum))
        throwOutOfRange(value, attribute, std::optional<double>(), std::optional<double>(maximum.value));
}

}  // namespace qxVelmarQXFgenPlugin
