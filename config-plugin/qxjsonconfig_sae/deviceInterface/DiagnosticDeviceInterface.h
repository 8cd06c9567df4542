#pragma once

#include <cstdint>
#include <string>

#include "foundation/qxtime/AbsoluteTime.h"

namespace qxjsonconfig_sae {

// The diagnostics of a board: reset, self test, self-calibration, calibration dates and temperatures,
// and the external-calibration password. Temperatures are in degrees Celsius, times are 1904-epoch
// calibration timestamps, passwords UTF-8. The text argument of the reset, self-test and
// self-calibration operations is the caller's out text, passed through unchanged.
class DiagnosticDeviceInterface {
public:
    virtual ~DiagnosticDeviceInterface() = default;

    virtual bool supportsResetMode0() = 0;
    virtual void resetMode0(std::string& text) = 0;
    virtual bool supportsResetMode1() = 0;
    virtual void resetMode1(std::string& text) = 0;
    virtual bool supportsSelfTestMode0() = 0;
    virtual void selfTestMode0(std::string& text) = 0;
    virtual bool supportsSelfTestMode1() = 0;
    virtual void selfTestMode1(std::string& text) = 0;
    virtual bool supportsSelfTestMode2() = 0;
    virtual void selfTestMode2(std::string& text) = 0;
    virtual bool supportsSelfCalibration() = 0;
    virtual void selfCalibrate(std::string& text) = 0;
    virtual AbsoluteTime getLastSelfCalibrationTime() = 0;
    virtual bool supportsSelfCalibrationTemperature() = 0;
    virtual double getSelfCalibrationTemperature() = 0;
    virtual bool supportsExternalCalibration() = 0;
    // Whether the external-calibration date, due date and password may be changed through the expert.
    virtual bool supportsExternalCalibrationChanges() = 0;
    // Months.
    virtual std::int32_t getRecommendedCalibrationInterval() = 0;
    virtual AbsoluteTime getLastExternalCalibrationTime() = 0;
    virtual AbsoluteTime getExternalCalibrationDueDate() = 0;
    virtual bool supportsExternalCalibrationTemperature() = 0;
    virtual double getExternalCalibrationTemperature() = 0;
    virtual bool supportsCalibrationNote() = 0;
    virtual std::string getCalibrationNote() = 0;
    virtual bool supportsCalibrationLabel() = 0;
    virtual std::string getCalibrationLabel() = 0;
    virtual bool checkCalibrationPassword(const std::string& password) = 0;
    virtual bool isNewCalibrationPasswordValid(const std::string& password) = 0;
    virtual void changeCalibrationPassword(const std::string& currentPassword, const std::string& newPassword) = 0;
    virtual bool isExternalCalibrationTimeValid(const AbsoluteTime& time) = 0;
    virtual void setLastExternalCalibrationTime(const AbsoluteTime& time) = 0;
    virtual bool isExternalCalibrationDueDateValid(const AbsoluteTime& time) = 0;
    virtual void setExternalCalibrationDueDate(const AbsoluteTime& time) = 0;
};

}  // namespace qxjsonconfig_sae
