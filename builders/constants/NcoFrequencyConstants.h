/*
 * Groups one board's oscillator limits into a comparable value that a single constant node can
 * hold. Member order matters, because ncoFrequencyConstants fills the struct by position.
 */
#pragma once

namespace qxVelmarQXFgenPlugin::velmarConstants {

// The oscillator's frequency limits, in hertz.
struct NcoFrequencyConstants {
    double minimumFrequency = 0.0;
    double halfNcoClockFrequency = 0.0;
    double maximumFrequency = 0.0;
    double maximumSquareFrequencyLowGain = 0.0;
    double maximumSquareFrequencyHighGain = 0.0;
    double maximumTriangleRampFrequencyLowGain = 0.0;
    double maximumTriangleRampFrequencyHighGain = 0.0;

    friend bool operator==(const NcoFrequencyConstants&, const NcoFrequencyConstants&) = default;
};

}  // namespace qxVelmarQXFgenPlugin::velmarConstants
