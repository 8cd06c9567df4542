#pragma once

#include <string>

#include "config-plugin/qxjsonconfig_sae/deviceInterface/DiagnosticDeviceInterface.h"
#include "hardware/driverProxy/CalibrationInfo.h"

namespace qx6634_sae {

// The diagnostic device of a real board. Every operation that reaches the board opens its own
// kernel-driver proxy on the interface path and closes it; self-calibration loads the self-calibration
// library for the call. The one changing state is the password last given to checkCalibrationPassword
// (kept whether the board accepts it or not, which the check answers), which the two date setters send:
// callers order a check and the following writes themselves.
class DiagnosticDevice : public qxjsonconfig_sae::DiagnosticDeviceInterface {
public:
    DiagnosticDevice(std::string token, std::string interfacePath);

    // The persistent token of the board's configuration entry.
    const std::string& token() const { return token_; }

    QX_DIAGNOSTIC_DEVICE_OPERATIONS(QX_DIAGNOSTIC_DEVICE_OVERRIDE)

private:
    qxVelmarQXFgenPlugin::CalibrationInfo readCalibrationInformation();

    std::string token_;
    std::string interfacePath_;
    std::string calibrationPassword_;
};

}  // namespace qx6634_sae
