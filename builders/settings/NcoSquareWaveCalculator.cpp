/*
 * Converts a square wave's frequency, edge times and duty cycle into two edge slopes and three
 * positions within the period. SquareWaveCalculator::calculate first has checkRequest refuse
 * impossible requests, then computes everything into a local result and copies it out. Edge times
 * become fractions of a period through kEdgeShare, both in the checks and in the timing, so the
 * two must keep using the same factor.
 */
#include "builders/settings/NcoSquareWaveCalculator.h"

#include <algorithm>
#include <cmath>

#include "foundation/FixedPoint/CheckedIntegerConversion.h"
#include "foundation/FixedPoint/CompareDoubles.h"
#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxVelmarQXFgenPlugin {

namespace {

// The share of a period that one edge time stands for in every square-wave formula.
constexpr double kEdgeShare = 0.45498;
// One full period in position steps; valid positions run from 0 to kPeriod - 1.
constexpr std::uint64_t kPeriod = std::uint64_t{1} << 48;
constexpr std::uint64_t kNoPosition = kPeriod - 1;
// Scales count 0x10000 as 1.0, so this is the largest value below 2.0.
constexpr std::uint32_t kMaximumScale = 0x1FFFF;
constexpr std::int8_t kMaximumPrescale = 47;

// A quarter period, 0.25, becomes 2^46.
std::uint64_t periodFraction(double fraction) {
    return truncateToInteger<std::uint64_t>(std::ldexp(fraction, 48));
}

void checkRequest(double F, double tf, double tr, double d, double tmin) {
    // Zero frequency is skipped to avoid the division. For a positive F, passing this test keeps
    // the minimum duty cycle at or below 50 percent, so the range checked next is not empty.
    if (F != 0.0 && compareDoubles(kEdgeShare / F, tr + tf) < 0) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
            elaboration.addUsageDouble("kUsageTypeRequestedValue", F)
                .addUsageDouble("kUsageTypeRequestedValue", tr)
                .addUsageDouble("kUsageTypeRequestedValue", tf);
        });
    }
    const ValueRange<double> dutyCycles = ncoSquareDutyCycleRange(F, tf, tr);
    if (compareDoubles(d, dutyCycles.minimum) < 0 || compareDoubles(dutyCycles.maximum, d) < 0) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
            elaboration.addUsageDouble("kUsageTypeMinValue", dutyCycles.minimum)
                .addUsageDouble("kUsageTypeMaxValue", dutyCycles.maximum)
                .addUsageDouble("kUsageTypeRequestedValue", d);
        });
    }
    for (const double edgeTime : {tr, tf}) {
        if (compareDoubles(edgeTime, tmin) < 0) {
            QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE,
                              [&](qxerr::ElaborationBuilder& elaboration) {
                                  elaboration.addUsageDouble("kUsageTypeMinValue", tmin)
                                      .addUsageDouble("kUsageTypeRequestedValue", edgeTime);
                              });
        }
    }
}

}  // namespace

// Half of each edge is taken from the high time, so the duty cycle must cover at least half of
// both together. With F = 1 and tf = tr = 0.045498 each edge is 0.1 period, and the range is 10 to
// 90 percent.
ValueRange<double> ncoSquareDutyCycleRange(double F, double tf, double tr) {
    const double minimum = (0.5 * tr + 0.5 * tf) / kEdgeShare * F * 100.0;
    return {minimum, 100.0 - minimum};
}

void enforceNcoSquareDutyCycle(double dutyCycle, const AttributeIdentity& attribute, double F, double tf,
                               double tr, const TiedValue& tiedTo) {
    enforceInRange(dutyCycle, attribute, kNcoDutyCyclePercent);
    const ValueRange<double> dutyCycles = ncoSquareDutyCycleRange(F, tf, tr);
    // Edges too long for the period make the minimum exceed the maximum. No duty cycle could pass
    // then, so the tied check is skipped; checkRequest reports that conflict between frequency and
    // edge times.
    if (dutyCycles.minimum <= dutyCycles.maximum)
        enforceInTiedRange(dutyCycle, attribute, dutyCycles, tiedTo);
}

// Writes 1 / x as scale / 65536 * 2^prescale, with the scale normalised to 1.0 up to 2.0. For x =
// 0.3, q is 3413.33 and p is 11, giving scale 109226 and prescale 1: about 1.66667 * 2 = 3.3333.
void encodeNcoEdgeSlope(std::uint32_t& scale, std::int8_t& prescale, double x) {
    // A zero edge has no finite slope; it gets the encoding of 1.0 instead of a division by zero.
    if (x == 0.0) {
        scale = 0x10000;
        prescale = 0;
        return;
    }
    const double q = 1024.0 / x;
    const double p = std::floor(std::log(q) / std::log(2.0));
    // If rounding in the logarithms leaves p one too low, the quotient reaches 2.0; the cap keeps
    // the scale within 17 bits.
    scale = std::min(truncateToInteger<std::uint32_t>(q / std::exp2(p) * 65536.0), kMaximumScale);
    const auto lowByte = static_cast<std::uint8_t>(truncateToInteger<std::int32_t>(p - 10.0));
    prescale = std::min(static_cast<std::int8_t>(lowByte), kMaximumPrescale);
}

NcoSquareWaveTiming computeNcoSquareWaveTiming(double F, double tf, double tr, double d, double te) {
    // Removes te from the edge time in quadrature: tf = 5 and te = 3 leave 4. te must not exceed
    // tf or tr, or the root is NaN.
    const double fallEdge = std::sqrt(tf * tf - te * te) / kEdgeShare * F;
    const double riseEdge = std::sqrt(tr * tr - te * te) / kEdgeShare * F;
    NcoSquareWaveTiming timing;
    encodeNcoEdgeSlope(timing.fall.scale, timing.fall.prescale, fallEdge);
    encodeNcoEdgeSlope(timing.rise.scale, timing.rise.prescale, riseEdge);
    const std::uint64_t R = periodFraction(fallEdge);
    const std::uint64_t T = periodFraction(riseEdge);
    const std::uint64_t V = periodFraction(d / 100.0);
    // Unsigned arithmetic on purpose: a wrapped position is caught by the test below.
    timing.highTimeEnd = V - R / 2 - T / 2;
    // The rise occupies the end of the period. With d = 50 and both edges 0.1 period, the high
    // time ends at 0.4, the fall at 0.5 and the low time at 0.9.
    timing.fallEdgeEnd = R + timing.highTimeEnd;
    timing.lowTimeEnd = kPeriod - T;
    // Also catches edges of zero length: T = 0 puts lowTimeEnd at kPeriod, and R = 0 makes
    // highTimeEnd equal fallEdgeEnd.
    if (timing.lowTimeEnd <= timing.fallEdgeEnd || timing.lowTimeEnd > kPeriod - 1 ||
        timing.highTimeEnd >= timing.fallEdgeEnd) {
        timing.highTimeEnd = timing.fallEdgeEnd = timing.lowTimeEnd = kNoPosition;
    }
    // Derived from V alone, so it reports the requested duty cycle cut to a step even when the
    // positions were replaced by kNoPosition.
    timing.realisedDutyCycle = std::ldexp(static_cast<double>(V), -48) * 100.0;
    return timing;
}

void SquareWaveCalculator::calculate(std::uint32_t& fallTimeScaleFactor, std::int8_t& fallTimePrescale,
                                     std::uint32_t& riseTimeScaleFactor, std::int8_t& riseTimePrescale,
                                     std::uint64_t& highTimeEnd, std::uint64_t& fallEdgeEnd,
                                     std::uint64_t& lowTimeEnd, double& realisedDutyCycle, double F,
                                     double tf, double tr, double d, double tmin, double te) const {
    // Must come before the first assignment, so that a refused request leaves all the caller's
    // outputs as they were.
    checkRequest(F, tf, tr, d, tmin);
    const NcoSquareWaveTiming timing = computeNcoSquareWaveTiming(F, tf, tr, d, te);
    fallTimeScaleFactor = timing.fall.scale;
    fallTimePrescale = timing.fall.prescale;
    riseTimeScaleFactor = timing.rise.scale;
    riseTimePrescale = timing.rise.prescale;
    highTimeEnd = timing.highTimeEnd;
    fallEdgeEnd = timing.fallEdgeEnd;
    lowTimeEnd = timing.lowTimeEnd;
    realisedDutyCycle = timing.realisedDutyCycle;
}

}  // namespace qxVelmarQXFgenPlugin
