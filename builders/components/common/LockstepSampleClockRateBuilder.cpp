/*
 * Computes a sample clock rate and expresses it as a numerator and denominator relative to the
 * reference clock. resolve() picks a whole rate by output mode, scales it by the ratio of the
 * timebase to its own whole part, then forms the fraction in one of two ways, depending on whether
 * the reference and timebase rates compare equal. The five outputs are written together at the
 * end, from one set of inputs.
 */
#include "builders/components/common/LockstepSampleClockRateBuilder.h"

#include "foundation/FixedPoint/CheckedIntegerConversion.h"
#include "foundation/FixedPoint/CompareDoubles.h"

namespace qxVelmarQXFgenPlugin {
namespace {

constexpr std::uint64_t kDefaultSampleClockRate = 100000000;
// The fraction's denominator when the reference clock is not the timebase: steps of 1e-8.
constexpr std::uint64_t kFractionDenominator = 100000000;

}  // namespace

LockstepSampleClockRateBuilder::LockstepSampleClockRateBuilder(
    midt::Dependency& parent, Reader<OutputMode>& outputMode, Reader<double>& onboardRate,
    Reader<double>& arbitraryRate, Reader<double>& referenceRate, Reader<double>& timebaseRate,
    Writer<double>& sampleClockRate, Writer<std::uint64_t>& numerator, Writer<std::uint64_t>& denominator,
    Writer<std::uint64_t>& wholeTimebaseRate, Writer<std::uint64_t>& wholeSampleClockRate)
    : BuilderBase(parent, "Lockstep SampleClockRate Builder"),
      outputMode_(getDependencyEnabled(), outputMode),
      onboardRate_(getDependencyEnabled(), onboardRate),
      arbitraryRate_(getDependencyEnabled(), arbitraryRate),
      referenceRate_(getDependencyEnabled(), referenceRate),
      timebaseRate_(getDependencyEnabled(), timebaseRate),
      sampleClockRate_(getDependencyEnabled(), sampleClockRate),
      numerator_(getDependencyEnabled(), numerator),
      denominator_(getDependencyEnabled(), denominator),
      wholeTimebaseRate_(getDependencyEnabled(), wholeTimebaseRate),
      wholeSampleClockRate_(getDependencyEnabled(), wholeSampleClockRate) {}

std::uint64_t LockstepSampleClockRateBuilder::chooseSampleClockRate() const {
    switch (outputMode_.get()) {
        case OutputMode::kOutputFunc:
        case OutputMode::kOutputFreqList:
            return truncateToInteger<std::uint64_t>(onboardRate_.get());
        case OutputMode::kOutputArb:
        case OutputMode::kOutputSeq:
        case OutputMode::kOutputScript:
            return truncateToInteger<std::uint64_t>(arbitraryRate_.get());
    }
    // Reached only when the mode matches none of the cases above, since they all return.
    return kDefaultSampleClockRate;
}

void LockstepSampleClockRateBuilder::resolve() {
    const std::uint64_t sampleClockRate = chooseSampleClockRate();
    const double referenceRate = referenceRate_.get();
    const double timebaseRate = timebaseRate_.get();
    // Dividing by the whole part below carries the timebase's fractional hertz into the rate: a
    // timebase of 100000000.5 Hz and a chosen rate of 50000000 give 50000000.25.
    const std::uint64_t wholeTimebaseRate = truncateToInteger<std::uint64_t>(timebaseRate);
    // A timebase below 1 Hz (or not a number) has no whole rate; the rates then read 0.
    const double rate = wholeTimebaseRate == 0 ? 0.0
                                               : timebaseRate * static_cast<double>(sampleClockRate) /
                                                     static_cast<double>(wholeTimebaseRate);
    // These values stand when the reference is the timebase: in rate / timebase the timebase
    // cancels, which leaves the ratio of two integers with no rounding to a fixed step.
    std::uint64_t numerator = sampleClockRate;
    std::uint64_t denominator = wholeTimebaseRate;
    if (compareWithTolerance(referenceRate, timebaseRate) != 0) {
        // A reference rate of 0 gives a relative rate of 0 instead of a division by zero.
        const double relativeRate = referenceRate == 0.0 ? 0.0 : rate / referenceRate;
        // A rate of 50000000 against a reference of 10000000 is 5, stored as 500000000 over
        // 100000000.
        numerator =
            truncateToInteger<std::uint64_t>(relativeRate * static_cast<double>(kFractionDenominator));
        denominator = kFractionDenominator;
    }
    sampleClockRate_.setCoerced(rate);
    numerator_.setCoerced(numerator);
    denominator_.setCoerced(denominator);
    wholeTimebaseRate_.setCoerced(wholeTimebaseRate);
    // This is the chosen rate before timebase scaling, so it keeps its value even where
    // sampleClockRate_ is written as 0.
    wholeSampleClockRate_.setCoerced(sampleClockRate);
}

}  // namespace qxVelmarQXFgenPlugin
