/*
 * Splits a lockstep delay in two steps. The first builder settles the fine part, from the user's
 * value or from the remainder of the lockstep delay; the second subtracts that coerced fine part
 * from the same lockstep delay and counts the periods left. The second therefore relies on the
 * first one's result, and a change to the folding in one changes the count in the other. With P =
 * 10 ns, a lockstep delay of 27 ns gives a fine part of -3 ns and 3 periods.
 */
#include "builders/components/common/SampleDelayBuilder.h"

#include <cmath>

#include "builders/BuilderUtils.h"
#include "builders/utilities/AttributeErrorInfo.h"
#include "builders/utilities/RangeChecks.h"
#include "foundation/FixedPoint/CheckedIntegerConversion.h"
#include "foundation/FixedPoint/CompareDoubles.h"
#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxVelmarQXFgenPlugin {
namespace {

constexpr std::int32_t kInvalidValue = qxerr::catalogue::ERR_INVALID_VALUE.code;

// At or above half a period (within tolerance) goes one period back.
double foldIntoPeriod(double delay, double halfPeriod, double period) {
    // NaN skips the comparison and is returned as it came. A user value of exactly half a period
    // is in range but becomes minus half a period, so one position has one representation.
    if (!std::isnan(delay) && !std::isnan(halfPeriod) && compareWithTolerance(delay, halfPeriod) >= 0)
        return delay - period;
    return delay;
}

}  // namespace

AbsoluteDelayBuilder::AbsoluteDelayBuilder(
    midt::Dependency& parent, midt::CoercedReaderRecruiterInterface<double>& period,
    midt::DesiredReaderAttributeRecruiterInterface<double>& lockstepDelay,
    midt::CoercedWriterAttributeRecruiterInterface<double>& absoluteDelay)
    : BuilderBase(parent, "Absolute Delay Builder"),
      period_(getDependencyEnabled(), period),
      lockstepDelay_(getDependencyEnabled(), lockstepDelay),
      absoluteDelay_(getDependencyEnabled(), absoluteDelay) {}

void AbsoluteDelayBuilder::resolve() {
    // Checked before the choice below, so a lockstep delay that is not finite is refused even when
    // the user has set the absolute delay and the lockstep value is not used.
    const double lockstepDelay = checkFiniteValue(lockstepDelay_, kInvalidValue);
    const double period = period_.get();
    // For 27 ns and P = 10 ns, fmod leaves 7 ns; that is above 5 ns, so the fold makes it -3 ns.
    const double delay =
        absoluteDelay_.getAttribute().isSetByUser()
            ? enforceInRange(absoluteDelay_.getDesired(), identityOf(absoluteDelay_), range())
            : std::fmod(lockstepDelay, period);
    absoluteDelay_.setCoerced(foldIntoPeriod(delay, period * 0.5, period));
}

// A trial stands for a value the user sets; its limits are the board's constant, so a Set refuses it at once.
void AbsoluteDelayBuilder::checkNamedTrial(const AttributeIdentity& attribute, double trial) const {
    if (reads(absoluteDelay_, attribute))
        enforceInRange(trial, attribute, range());
}

// Used by both resolve and the trial check, so that a Set and a later commit apply the same
// limits.
ValueRange<double> AbsoluteDelayBuilder::range() const {
    const double halfPeriod = period_.get() * 0.5;
    return {-halfPeriod, halfPeriod};
}

LockstepSampleDelayBuilder::LockstepSampleDelayBuilder(
    midt::Dependency& parent, midt::CoercedReaderAttributeRecruiterInterface<double>& period,
    midt::CoercedReaderAttributeRecruiterInterface<unsigned int>& adcToFpgaRatio,
    midt::DesiredReaderAttributeRecruiterInterface<double>& lockstepDelay,
    midt::CoercedReaderAttributeRecruiterInterface<double>& absoluteDelay,
    midt::CoercedWriterRecruiterInterface<std::uint16_t>& integerSampleDelay)
    : BuilderBase(parent, "Lockstep Sample Delay Builder"),
      period_(getDependencyEnabled(), period),
      adcToFpgaRatio_(getDependencyEnabled(), adcToFpgaRatio),
      lockstepDelay_(getDependencyEnabled(), lockstepDelay),
      absoluteDelay_(getDependencyEnabled(), absoluteDelay),
      integerSampleDelay_(getDependencyEnabled(), integerSampleDelay) {}

void LockstepSampleDelayBuilder::resolve() {
    const std::uint32_t ratio = adcToFpgaRatio_.getCoerced();
    const double period = period_.getCoerced();
    const double lockstepDelay = lockstepDelay_.getDesired();
    const double absoluteDelay = absoluteDelay_.getCoerced();
    // Adding 0.5 before the cut rounds to the nearest period, which matters when the user's fine
    // part does not divide the delay evenly: (27 - 2) / 10 + 0.5 = 3.0 gives 3 periods.
    const auto periods = truncateToInteger<std::int64_t>((lockstepDelay - absoluteDelay) / period + 0.5);
    // The low 32 bits, as unsigned: a negative count wraps before the modulo.
    const auto wrapped = static_cast<std::uint32_t>(periods);
    // The test for 0 avoids a modulo by zero. With a ratio of 2, 3 periods leave 1.
    integerSampleDelay_.set(static_cast<std::uint16_t>(ratio == 0 ? 0 : wrapped % ratio));
}

}  // namespace qxVelmarQXFgenPlugin
