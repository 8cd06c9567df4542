#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "config-plugin/qxjsonconfig_sae/deviceInterface/DiagnosticDeviceInterface.h"

namespace qxjsonconfig_sae {

// What a simulated board supports.
struct SimulatedDiagnosticCapabilities {
    bool supportsResetMode0 = false;
    bool supportsResetMode1 = false;
    bool supportsSelfTestMode0 = false;
    bool supportsSelfTestMode1 = false;
    bool supportsSelfTestMode2 = false;
    bool supportsSelfCalibration = false;
    bool supportsSelfCalibrationTemperature = false;
    bool supportsExternalCalibration = false;
    std::int32_t recommendedCalibrationInterval = 0;
    bool supportsExternalCalibrationChanges = false;
    bool supportsExternalCalibrationTemperature = false;
    bool supportsCalibrationNote = false;
    bool supportsCalibrationLabel = false;
};

// The diagnostic device of a simulated board: resets and self tests succeed, self-calibration sets its
// time to now and draws a temperature, and the calibration dates and password live in memory only. A new
// device starts from now, 45.0 degrees and the given password. Passwords compare exactly (letter case
// counts); a new password replaces the held one without comparing the current one. An external
// calibration time is valid when earlier than now, a due date when later than the last calibration.
//
// Threads: any thread may call. One mutex guards the self-calibration time and temperature, another the
// external-calibration times and the password; no operation holds both.
class SimulatedDiagnosticDevice : public DiagnosticDeviceInterface {
public:
    SimulatedDiagnosticDevice(const SimulatedDiagnosticCapabilities& capabilities,
                              std::string calibrationPassword);

    QX_DIAGNOSTIC_DEVICE_OPERATIONS(QX_DIAGNOSTIC_DEVICE_OVERRIDE)

private:
    const SimulatedDiagnosticCapabilities capabilities_;
    std::mutex selfCalibrationMutex_;
    AbsoluteTime lastSelfCalibrationTime_;
    double selfCalibrationTemperature_ = 45.0;
    std::mutex externalCalibrationMutex_;
    AbsoluteTime lastExternalCalibrationTime_;
    AbsoluteTime externalCalibrationDueDate_;
    std::string calibrationPassword_;
};

}  // namespace qxjsonconfig_sae
