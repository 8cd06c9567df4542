#pragma once

#include "foundation/qxtime/AbsoluteTime.h"

namespace qxVelmarQXFgenPlugin {

// Calibration information of a board (kernel-driver method 0x05): three times with zero fractions and a
// temperature in degrees.
struct CalibrationInfo {
    AbsoluteTime firstTime;
    double temperature = 0.0;
    AbsoluteTime secondTime;
    AbsoluteTime thirdTime;

    friend bool operator==(const CalibrationInfo&, const CalibrationInfo&) = default;
};

}  // namespace qxVelmarQXFgenPlugin
