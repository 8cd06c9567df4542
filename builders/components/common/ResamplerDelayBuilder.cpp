/*
 * Turns a channel's delay into the resampler's settings each time it resolves. The whole periods
 * pass through unchanged, while the absolute delay is converted from seconds to input samples and
 * then to a fixed-point word. The applied delay is built from what the word can really represent,
 * not from the delay asked for, so it includes the rounding loss.
 */
#include "builders/components/common/ResamplerDelayBuilder.h"

#include <cmath>

#include "builders/settings/FixedPointWords.h"
#include "foundation/FixedPoint/CompareDoubles.h"

namespace qxVelmarQXFgenPlugin {

ResamplerDelayBuilder::ResamplerDelayBuilder(
    midt::Dependency& parent, midt::CoercedReaderRecruiterInterface<double>& inputSampleRate,
    midt::CoercedReaderAttributeRecruiterInterface<double>& period,
    midt::CoercedReaderAttributeRecruiterInterface<double>& absoluteDelay,
    midt::CoercedReaderRecruiterInterface<std::uint16_t>& lockstepIntegerSampleDelay,
    midt::CoercedWriterRecruiterInterface<std::uint32_t>& delayWord,
    midt::CoercedWriterRecruiterInterface<std::uint16_t>& integerSampleDelay,
    midt::CoercedWriterRecruiterInterface<double>& appliedDelay)
    : BuilderBase(parent, "Resampler Delay Builder"),
      inputSampleRate_(getDependencyEnabled(), inputSampleRate),
      period_(getDependencyEnabled(), period),
      absoluteDelay_(getDependencyEnabled(), absoluteDelay),
      lockstepIntegerSampleDelay_(getDependencyEnabled(), lockstepIntegerSampleDelay),
      delayWord_(getDependencyEnabled(), delayWord),
      integerSampleDelay_(getDependencyEnabled(), integerSampleDelay),
      appliedDelay_(getDependencyEnabled(), appliedDelay) {}

void ResamplerDelayBuilder::resolve() {
    const double period = period_.getCoerced();
    const std::uint16_t wholePeriods = lockstepIntegerSampleDelay_.get();
    const double absoluteDelay = absoluteDelay_.getCoerced();
    const double inputRate = inputSampleRate_.get();
    std::uint32_t word = 0;
    double fraction = 0.0;
    // A zero rate would make the division below meaningless, and NaN is ruled out before the
    // comparison. In both cases word and fraction keep their zeros and just the whole periods
    // count.
    if (!std::isnan(inputRate) && compareWithTolerance(inputRate, 0.0) == 1) {
        const double samplePeriod = 1.0 / inputRate;
        double realised = 0.0;
        // At 100 MHz a sample lasts 10 ns, so a delay of 2.5 ns is 0.25 sample: the word is 65536
        // (0.25 x 2^18) and the fraction 2.5 ns. With 3 whole periods of 10 ns the applied delay
        // is 32.5 ns.
        toFixedPointQ18(word, realised, absoluteDelay / samplePeriod);
        fraction = samplePeriod * realised;
    }
    appliedDelay_.set(wholePeriods * period + fraction);
    delayWord_.set(word);
    integerSampleDelay_.set(wholePeriods);
}

}  // namespace qxVelmarQXFgenPlugin
