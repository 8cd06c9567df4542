/*
 * Declares the diagnostic operations of a board from a single macro table. The table macro takes
 * another macro as X and applies it to each row; the pure form turns the rows into the abstract
 * class below, and the override form gives an implementing class the matching declarations. A
 * signature is therefore changed in one place, and a class that uses the override form must define
 * whatever the table lists. The supports rows are capability queries without arguments, so a
 * caller can ask before it uses the operation concerned.
 */
#pragma once

#include <cstdint>
#include <string>

#include "foundation/qxtime/AbsoluteTime.h"

// The operations of a diagnostic device, written once: X(result, name, parameters), in slot order.
//   getRecommendedCalibrationInterval: months.
//   supportsExternalCalibrationChanges: whether the external-calibration date, due date and password may
//       be changed through the expert.
#define QX_DIAGNOSTIC_DEVICE_OPERATIONS(X)                                                                   \
    X(bool, supportsResetMode0, ())                                                                          \
    X(void, resetMode0, (std::string & text))                                                                \
    X(bool, supportsResetMode1, ())                                                                          \
    X(void, resetMode1, (std::string & text))                                                                \
    X(bool, supportsSelfTestMode0, ())                                                                       \
    X(void, selfTestMode0, (std::string & text))                                                             \
    X(bool, supportsSelfTestMode1, ())                                                                       \
    X(void, selfTestMode1, (std::string & text))                                                             \
    X(bool, supportsSelfTestMode2, ())                                                                       \
    X(void, selfTestMode2, (std::string & text))                                                             \
    X(bool, supportsSelfCalibration, ())                                                                     \
    X(void, selfCalibrate, (std::string & text))                                                             \
    X(AbsoluteTime, getLastSelfCalibrationTime, ())                                                          \
    X(bool, supportsSelfCalibrationTemperature, ())                                                          \
    X(double, getSelfCalibrationTemperature, ())                                                             \
    X(bool, supportsExternalCalibration, ())                                                                 \
    X(bool, supportsExternalCalibrationChanges, ())                                                          \
    X(std::int32_t, getRecommendedCalibrationInterval, ())                                                   \
    X(AbsoluteTime, getLastExternalCalibrationTime, ())                                                      \
    X(AbsoluteTime, getExternalCalibrationDueDate, ())                                                       \
    X(bool, supportsExternalCalibrationTemperature, ())                                                      \
    X(double, getExternalCalibrationTemperature, ())                                                         \
    X(bool, supportsCalibrationNote, ())                                                                     \
    X(std::string, getCalibrationNote, ())                                                                   \
    X(bool, supportsCalibrationLabel, ())                                                                    \
    X(std::string, getCalibrationLabel, ())                                                                  \
    X(bool, checkCalibrationPassword, (const std::string& password))                                         \
    X(bool, isNewCalibrationPasswordValid, (const std::string& password))                                    \
    X(void, changeCalibrationPassword, (const std::string& currentPassword, const std::string& newPassword)) \
    X(bool, isExternalCalibrationTimeValid, (const AbsoluteTime& time))                                      \
    X(void, setLastExternalCalibrationTime, (const AbsoluteTime& time))                                      \
    X(bool, isExternalCalibrationDueDateValid, (const AbsoluteTime& time))                                   \
    X(void, setExternalCalibrationDueDate, (const AbsoluteTime& time))

// Turns one row into a pure virtual declaration: X(bool, supportsResetMode0, ()) becomes virtual
// bool supportsResetMode0 () = 0. The parameter list carries its own parentheses, so the commas
// inside it do not split it into further macro arguments; the two passwords of
// changeCalibrationPassword stay one argument this way. A result type has no such protection and
// must not contain a bare comma.
#define QX_DIAGNOSTIC_DEVICE_PURE(result, name, parameters) virtual result name parameters = 0;
// Turns the same row into an override declaration, without a body. The class that expands it must
// derive from DiagnosticDeviceInterface, or override is a compile error. A row added to the table
// is thereby declared in such a class at once and still needs a definition there.
#define QX_DIAGNOSTIC_DEVICE_OVERRIDE(result, name, parameters) result name parameters override;

namespace qxjsonconfig_sae {

// The diagnostics of a board: reset, self test, self-calibration, calibration dates and temperatures,
// and the external-calibration password. Temperatures are in degrees Celsius, times are 1904-epoch
// calibration timestamps, passwords UTF-8. The text argument of the reset, self-test and
// self-calibration operations is the caller's out text, passed through unchanged.
class DiagnosticDeviceInterface {
public:
    // Virtual, so that deleting a device through a pointer to this interface runs the destructor
    // of the implementing class.
    virtual ~DiagnosticDeviceInterface() = default;

    // Expands to one pure virtual method for each row, in table order. That order is the order of
    // declaration and so decides the virtual table layout: after a row is moved, inserted or
    // removed, code that calls through this interface must be rebuilt together with the
    // implementations.
    QX_DIAGNOSTIC_DEVICE_OPERATIONS(QX_DIAGNOSTIC_DEVICE_PURE)
};

}  // namespace qxjsonconfig_sae
