#pragma once

#include <cstdint>

#include "builders/utilities/RangeChecks.h"

namespace qxVelmarQXFgenPlugin {

// An edge's slope in the oscillator's form: scale / 65536 * 2^(prescale + 10) = 1024 / x, x being the
// edge's length as a fraction of one period, with scale in [0x10000, 0x1FFFF] and prescale at most 47.
// An edge of length 0 gives scale 0x10000 and prescale 0; a negative or NaN length gives 0 and 0.
struct NcoEdgeSlope {
    std::uint32_t scale = 0;
    std::int8_t prescale = 0;
};

// The words of one square-wave period (one period = 2^48): high level up to highTimeEnd, falling edge up to
// fallEdgeEnd, low level up to lowTimeEnd, rising edge up to 2^48. Positions that cannot form a period are
// all 0xFFFFFFFFFFFF.
struct NcoSquareWaveTiming {
    NcoEdgeSlope fall;
    NcoEdgeSlope rise;
    std::uint64_t highTimeEnd = 0;
    std::uint64_t fallEdgeEnd = 0;
    std::uint64_t lowTimeEnd = 0;
    double realisedDutyCycle = 0.0;  // percent
};

void encodeNcoEdgeSlope(std::uint32_t& scale, std::int8_t& prescale, double x);

// The timing of a square wave of frequency F with fall time tf, rise time tr (both including the front
// end's own rise time te, which is taken out) and duty cycle d in percent, measured between the midpoints
// of the edges. Checks nothing.
NcoSquareWaveTiming computeNcoSquareWaveTiming(double F, double tf, double tr, double d, double te);

// The duty cycles (percent) of a square wave of frequency F that leave room for half of each edge; the least
// lies above the greatest where the edges together are longer than 0.45498 periods.
ValueRange<double> ncoSquareDutyCycleRange(double F, double tf, double tr);

// The duty cycles (percent) a square wave takes whatever its edges.
inline constexpr ValueRange<double> kNcoDutyCyclePercent{0.0, 100.0};

// Refuses a requested duty cycle outside kNcoDutyCyclePercent, then one outside ncoSquareDutyCycleRange at
// the realised frequency F where the edges leave room for any duty cycle; where they do not, the calculator
// refuses the edges. The second refusal names `tiedTo`, the attribute that sets the frequency, too.
void enforceNcoSquareDutyCycle(double dutyCycle, const AttributeIdentity& attribute, double F, double tf,
                               double tr, const TiedValue& tiedTo);

// Checks a requested square wave and computes its timing. Stateless.
class SquareWaveCalculator {
public:
    // Refuses, with 0xBFFA0010 and writing nothing: edges together longer than 0.45498 periods; a duty
    // cycle that leaves no room for half of each edge; a rise or fall time below tmin. Comparisons within
    // 1e-12 relative.
    void calculate(std::uint32_t& fallTimeScaleFactor, std::int8_t& fallTimePrescale,
                   std::uint32_t& riseTimeScaleFactor, std::int8_t& riseTimePrescale,
                   std::uint64_t& highTimeEnd, std::uint64_t& fallEdgeEnd, std::uint64_t& lowTimeEnd,
                   double& realisedDutyCycle, double F, double tf, double tr, double d, double tmin,
                   double te) const;
};

}  // namespace qxVelmarQXFgenPlugin
