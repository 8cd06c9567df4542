#pragma once

#include "builders/utilities/AttributeErrorInfo.h"
#include "frameworks/midt/accessors/AttributeCoercedWriterAccessor.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"

// The range checks of numeric attribute values inside a builder's resolve. A value passes when it is not
// below the minimum and not above the maximum, values within 1e-15 relative of a limit counting as equal
// to it; a limit that is not a number is not tested. A refusal raises 0xBFFA0010 naming the attribute,
// the value (kUsageTypeInvalidValue) and the limits (kUsageTypeMinValue, kUsageTypeMaxValue); the caller
// then writes nothing.
namespace qxVelmarQXFgenPlugin {

// A trial of one attribute's value against the range the builders compute for it, so that a check can
// answer what a commit of the value would, without writing anything. While a probe lives on a thread, a
// range check of its attribute tests the probe's value in place of the attribute's: a value outside the
// range raises the check's own refusal, one inside ends the builder's run by throwing Passed, before the
// builder writes. Checks of other attributes are as without a probe.
//
// Thread: the one that made it; probes on one thread nest.
class RangeProbe {
public:
    struct Passed {};

    RangeProbe(AttributeIdentity attribute, double trial);
    RangeProbe(const RangeProbe&) = delete;
    RangeProbe& operator=(const RangeProbe&) = delete;
    ~RangeProbe();

    // True once a range check of the probed attribute has run: a refusal after that is the probe's own.
    bool reachedCheck() const { return reached_; }
    // The thread's probe when it names `attribute`, else null; marks the probe as reached.
    static const RangeProbe* enteredFor(const AttributeIdentity& attribute);
    // Whether the thread's probe names `attribute`: a trial value stands for one the user set.
    static bool isProbing(const AttributeIdentity& attribute);
    double trial() const { return trial_; }

private:
    AttributeIdentity attribute_;
    double trial_;
    mutable bool reached_ = false;
    RangeProbe* enclosing_;
};

// Marks a builder whose resolve checks ranges through the functions below, reading its inputs and checking
// before it writes anything, so that a probe may run it.
class RangeCheckingBuilder {
public:
    virtual ~RangeCheckingBuilder() = default;
};

namespace detail {
double enforceInRange(double value, const AttributeIdentity& attribute, double minimum, double maximum);
int enforceInRange(int value, const AttributeIdentity& attribute, int minimum, int maximum);
double desiredOrTrial(double desired, const AttributeIdentity& attribute, bool& probed);
int desiredOrTrial(int desired, const AttributeIdentity& attribute, bool& probed);
}  // namespace detail

// For a builder with a check of its own: the value to check, the probe's trial while a probe names the
// attribute and its desired value otherwise. Once the value passed, a builder told `probed` ends its run
// with RangeProbe::Passed before it writes.
template <typename T>
T desiredOrTrial(const midt::AttributeDesiredReaderAccessor<T>& reader, bool& probed) {
    return detail::desiredOrTrial(reader.getDesired(), identityOf(reader), probed);
}

// Checks and answers the attribute's desired value; NaN and the infinities never pass. The entries are
// float entries ("NaN", "Infinity" and "-Infinity" as such).
inline double enforceDesiredInRange(const midt::AttributeDesiredReaderAccessor<double>& reader,
                                    double minimum, double maximum) {
    return detail::enforceInRange(reader.getDesired(), identityOf(reader), minimum, maximum);
}

// The same for an int attribute, compared as doubles; the entries are int32 entries.
inline int enforceDesiredInRange(const midt::AttributeDesiredReaderAccessor<int>& reader, int minimum,
                                 int maximum) {
    return detail::enforceInRange(reader.getDesired(), identityOf(reader), minimum, maximum);
}

// The check of enforceDesiredInRange for an attribute whose coerced value the builder writes: reads the
// desired value through the writer.
inline double enforceCoercedInRange(const midt::AttributeCoercedWriterAccessor<double>& writer,
                                    double minimum, double maximum) {
    return detail::enforceInRange(writer.getDesired(), identityOf(writer), minimum, maximum);
}

}  // namespace qxVelmarQXFgenPlugin
