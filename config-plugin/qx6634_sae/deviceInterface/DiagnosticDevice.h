#pragma once

#include <string>

#include "config-plugin/qxjsonconfig_sae/deviceInterface/DiagnosticDeviceInterface.h"
#include "hardware/driverProxy/CalibrationInfo.h"

namespace qx6634_sae {

// The diagnostic device of a real board. Every operation that reaches the board opens its own
// kernel-driver proxy on the interface path and closes it; self-calibration loads the self-calibration
// library for the call. The one changing state is the password last given to checkCalibrationPassword,
// which the two date setters send: callers order a check and the following writes themselves.
class DiagnosticDevice : public qxjsonconfig_sae::DiagnosticDeviceInterface {
public:
    DiagnosticDevice(std::string token, std::string interfacePath);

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
    // False when the board refuses the password; the password is kept either way.
    bool checkCalibrationPassword(const std::string& password) override;
    bool isNewCalibrationPasswordValid(const std::string& password) override;
    void changeCalibrationPassword(const std::string& currentPassword, const std::string& newPassword) override;
    bool isExternalCalibrationTimeValid(const AbsoluteTime& time) override;
    void setLastExternalCalibrationTime(const AbsoluteTime& time) override;
    bool isExternalCalibrationDueDateValid(const AbsoluteTime& time) override;
    void setExternalCalibrationDueDate(const AbsoluteTime& time) override;

private:
    qxVelmarQXFgenPlugin::CalibrationInfo readCalibrationInformation();

    std::string token_;
    std::string interfacePath_;
    std::string calibrationPassword_;
};

}  // namespace qx6634_sae
