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
// device starts from now, 45.0 degrees and the given password.
//
// Threads: any thread may call. One mutex guards the self-calibration time and temperature, another the
// external-calibration times and the password; no operation holds both.
class SimulatedDiagnosticDevice : public DiagnosticDeviceInterface {
public:
    SimulatedDiagnosticDevice(const SimulatedDiagnosticCapabilities& capabilities, std::string calibrationPassword);

    bool supportsResetMode0() override;
    void resetMode0(std::string& text) override;
    bool supportsResetMode1() override;
    void resetMode1(std::string& text) override;
    bool supportsSelfTestMode0() override;
    void selfTestMode0(std::string& text) override;
    bool supportsSelfTestMode1() override;
    void selfTestMode1(std::string& text) override;
    bool supportsSelfTestMode2() override;
    void selfTestMode2(std::string& text) override;
    bool supportsSelfCalibration() override;
    void selfCalibrate(std::string& text) override;
    AbsoluteTime getLastSelfCalibrationTime() override;
    bool supportsSelfCalibrationTemperature() override;
    double getSelfCalibrationTemperature() override;
    bool supportsExternalCalibration() override;
    bool supportsExternalCalibrationChanges() override;
    std::int32_t getRecommendedCalibrationInterval() override;
    AbsoluteTime getLastExternalCalibrationTime() override;
    AbsoluteTime getExternalCalibrationDueDate() override;
    bool supportsExternalCalibrationTemperature() override;
    double getExternalCalibrationTemperature() override;
    bool supportsCalibrationNote() override;
    std::string getCalibrationNote() override;
    bool supportsCalibrationLabel() override;
    std::string getCalibrationLabel() override;
    // Exact, case-sensitive comparison with the held password.
    bool checkCalibrationPassword(const std::string& password) override;
    bool isNewCalibrationPasswordValid(const std::string& password) override;
    // Replaces the held password; the current password is not compared here.
    void changeCalibrationPassword(const std::string& currentPassword, const std::string& newPassword) override;
    // True for a time earlier than now.
    bool isExternalCalibrationTimeValid(const AbsoluteTime& time) override;
    void setLastExternalCalibrationTime(const AbsoluteTime& time) override;
    // True for a time later than the last external calibration.
    bool isExternalCalibrationDueDateValid(const AbsoluteTime& time) override;
    void setExternalCalibrationDueDate(const AbsoluteTime& time) override;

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
