#pragma once

#include <string>

namespace qxjsonconfig_sae {

// Settings of the plug-in's simulated boards.
struct SimulatedDeviceSettings {
    // The external-calibration password of a simulated board until it is changed.
    std::string defaultCalibrationPassword = "qx";
};

}  // namespace qxjsonconfig_sae
