#include "builders/utilities/RangeChecks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#include "foundation/FixedPoint/CompareDoubles.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "frameworks/midt/builders/UsageValue.h"

namespace qxVelmarQXFgenPlugin {

namespace {
thread_local RangeProbe* threadProbe = nullptr;
}  // namespace

RangeProbe::RangeProbe(AttributeIdentity attribute, double trial)
    : attribute_(std::move(attribute)), trial_(trial), enclosing_(threadProbe) {
    threadProbe = this;
}

RangeProbe::~RangeProbe() {
    threadProbe = enclosing_;
}

bool RangeProbe::isProbing(const AttributeIdentity& attribute) {
    const RangeProbe* probe = threadProbe;
    return probe != nullptr && probe->attribute_.id == attribute.id &&
           probe->attribute_.channelName == attribute.channelName;
}

const RangeProbe* RangeProbe::enteredFor(const AttributeIdentity& attribute) {
    if (!isProbing(attribute))
        return nullptr;
    threadProbe->reached_ = true;
    return threadProbe;
}

namespace detail {

namespace {

bool isInRange(double value, double minimum, double maximum) {
    if (compareWithTolerance(value, minimum) < 0)
        return false;
    if (!std::isfinite(value))
        return false;
    return std::isnan(maximum) || compareWithTolerance(value, maximum) <= 0;
}

// An int attribute is probed only with int values; a trial beyond them stands at the nearest one.
template <typename T>
T trialAs(double trial) {
    if constexpr (std::is_integral_v<T>)
        return static_cast<T>(std::clamp(trial, static_cast<double>(std::numeric_limits<T>::lowest()),
                                         static_cast<double>(std::numeric_limits<T>::max())));
    else
        return trial;
}

// Double limits are written as float entries, int limits as int32 entries.
template <typename T>
T enforceInRangeAs(T value, const AttributeIdentity& attribute, T minimum, T maximum) {
    const RangeProbe* probe = RangeProbe::enteredFor(attribute);
    if (probe != nullptr)
        value = trialAs<T>(probe->trial());
    if (isInRange(value, minimum, maximum)) {
        if (probe != nullptr)
            throw RangeProbe::Passed{};
        return value;
    }
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
        addAttributeElaboration(elaboration, attribute);
        midt::addUsageValue(elaboration, "kUsageTypeInvalidValue", value, attribute.id);
        midt::addUsageValue(elaboration, "kUsageTypeMinValue", minimum, attribute.id);
        midt::addUsageValue(elaboration, "kUsageTypeMaxValue", maximum, attribute.id);
    });
}

}  // namespace

template <typename T>
T desiredOrTrialAs(T desired, const AttributeIdentity& attribute, bool& probed) {
    const RangeProbe* probe = RangeProbe::enteredFor(attribute);
    probed = probe != nullptr;
    return probed ? trialAs<T>(probe->trial()) : desired;
}

double desiredOrTrial(double desired, const AttributeIdentity& attribute, bool& probed) {
    return desiredOrTrialAs(desired, attribute, probed);
}

int desiredOrTrial(int desired, const AttributeIdentity& attribute, bool& probed) {
    return desiredOrTrialAs(desired, attribute, probed);
}

double enforceInRange(double value, const AttributeIdentity& attribute, double minimum, double maximum) {
    return enforceInRangeAs(value, attribute, minimum, maximum);
}

int enforceInRange(int value, const AttributeIdentity& attribute, int minimum, int maximum) {
    return enforceInRangeAs(value, attribute, minimum, maximum);
}

}  // namespace detail

}  // namespace qxVelmarQXFgenPlugin
