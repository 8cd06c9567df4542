#pragma once

#include "builders/utilities/AttributeErrorInfo.h"
#include "frameworks/midt/accessors/AttributeCoercedWriterAccessor.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"

// The range checks of numeric attribute values inside a builder's resolve, and of a trial value in a check.
// A value passes when it is not below the minimum and not above the maximum, values within 1e-15 relative
// of a limit counting as equal to it; a limit that is not a number is not tested. A refusal raises
// 0xBFFA0010 naming the attribute, the value (kUsageTypeInvalidValue) and the limits (kUsageTypeMinValue,
// kUsageTypeMaxValue); the caller then writes nothing.
namespace qxVelmarQXFgenPlugin {

// The limits a builder holds one attribute's value to, both included.
template <typename T>
struct ValueRange {
    T minimum;
    T maximum;
};

// Checks and answers `value` as the value of `attribute`; NaN and the infinities never pass. Double limits
// are written as float entries ("NaN", "Infinity" and "-Infinity" as such), int limits as int32 entries.
double enforceInRange(double value, const AttributeIdentity& attribute, const ValueRange<double>& range);
int enforceInRange(int value, const AttributeIdentity& attribute, const ValueRange<int>& range);

// The value of one attribute in a check of a limit that ties two.
struct TiedValue {
    AttributeIdentity attribute;
    double value;
};
// The check of enforceInRange for limits that `tiedTo`'s value sets: a refusal names it and its value too.
double enforceInTiedRange(double value, const AttributeIdentity& attribute, const ValueRange<double>& range,
                          const TiedValue& tiedTo);

// A limit of values, and whether the limit itself is taken or only approached.
struct ValueBound {
    double value;
    bool taken;
};

// Whether `value` lies below `minimum` (or above `maximum`), or at it when it is not taken, with the
// tolerance of enforceInRange.
bool fallsShortOf(double value, const ValueBound& minimum);
bool exceeds(double value, const ValueBound& maximum);
// Refuses a value that falls short of `minimum` or exceeds `maximum`, as enforceInRange does, naming the
// value and the bound it passes.
void enforceWithinBounds(double value, const AttributeIdentity& attribute, const ValueBound& minimum,
                         const ValueBound& maximum);

// Checks and answers the attribute's desired value.
inline double enforceDesiredInRange(const midt::AttributeDesiredReaderAccessor<double>& reader,
                                    double minimum, double maximum) {
    return enforceInRange(reader.getDesired(), identityOf(reader), {minimum, maximum});
}

inline int enforceDesiredInRange(const midt::AttributeDesiredReaderAccessor<int>& reader, int minimum,
                                 int maximum) {
    return enforceInRange(reader.getDesired(), identityOf(reader), {minimum, maximum});
}

// The check of enforceDesiredInRange for an attribute whose coerced value the builder writes: reads the
// desired value through the writer.
inline double enforceCoercedInRange(const midt::AttributeCoercedWriterAccessor<double>& writer,
                                    double minimum, double maximum) {
    return enforceInRange(writer.getDesired(), identityOf(writer), {minimum, maximum});
}

}  // namespace qxVelmarQXFgenPlugin
