/*
 * Offset DAC codes are formed here by rounding a step count and adding it to a base, kept apart so
 * a caller can reuse the rounded count.
 */
#include "qxVelmarCalData/selfCal/OffsetDacCode.h"

#include <limits>

#include <boost/math/special_functions/round.hpp>

namespace qxvelmarcaldata {

double roundOffsetSteps(double steps) {
    return boost::math::round(steps);
}

std::optional<std::uint16_t> offsetDacCodeAt(std::uint16_t base, double roundedSteps) {
    const double code = base + roundedSteps;
    // Negating the range test makes a NaN sum fail it too.
    if (!(code >= 0.0 && code <= std::numeric_limits<std::uint16_t>::max()))
        return std::nullopt;
    return static_cast<std::uint16_t>(code);
}

}  // namespace qxvelmarcaldata
