/*
 * Simulates the diagnostics of a board from a fixed set of capabilities and a few values held in
 * memory. The capability queries read a const member and need no lock, while the times, the
 * temperature and the password are read and written under one of two mutexes. Operations do not
 * check their own capability flag before they act; the caller is expected to ask first. The
 * validity checks are likewise separate from the setters, which store what they are given.
 */
#include "config-plugin/qxjsonconfig_sae/deviceInterface/SimulatedDiagnosticDevice.h"

#include <cmath>

#include "config-plugin/qxjsonconfig_sae/deviceInterface/SimulatedTemperatures.h"
#include "config-plugin/qxjsonconfig_sae/deviceInterface/TimeOrder.h"

namespace qxjsonconfig_sae {
namespace {

constexpr double kExternalCalibrationTemperature = 45.32;
constexpr char kCalibrationNote[] = "This is a simulated device.";
// 46 characters of unpadded Base64.
constexpr char kCalibrationLabel[] = "cXggc2ltdWxhdGVkIGJvYXJkIGNhbGlicmF0aW9uIDY2IQ";
constexpr std::int64_t kSecondsPerDay = 86400;

// Whole days of the interval: months / 12 * 365, truncated.
AbsoluteTime dueDateAfter(const AbsoluteTime& time, std::int32_t intervalMonths) {
    // Dividing by 12.0 keeps the fraction of a year: 24 months give 730 days, and 18 months give
    // 547.5, cut to 547. An integer division would turn 18 months into 365 days.
    const auto days = static_cast<std::int64_t>(std::trunc(intervalMonths / 12.0 * 365.0));
    AbsoluteTime due = time;
    // Only the whole seconds move, and the fraction in low is kept. With 730 days this adds
    // 63072000 seconds; the 64-bit day count keeps the product from overflowing for long
    // intervals.
    due.high += days * kSecondsPerDay;
    return due;
}

}  // namespace

// Members are initialised in the order the class declares them, so lastExternalCalibrationTime_
// must stay declared before externalCalibrationDueDate_, which is computed from it. An interval of
// 0 months makes the due date equal to the last calibration.
SimulatedDiagnosticDevice::SimulatedDiagnosticDevice(const SimulatedDiagnosticCapabilities& capabilities,
                                                     std::string calibrationPassword)
    : capabilities_(capabilities),
      lastSelfCalibrationTime_(simulatedNow()),
      lastExternalCalibrationTime_(simulatedNow()),
      externalCalibrationDueDate_(
          dueDateAfter(lastExternalCalibrationTime_, capabilities.recommendedCalibrationInterval)),
      calibrationPassword_(std::move(calibrationPassword)) {}

bool SimulatedDiagnosticDevice::supportsResetMode0() {
    return capabilities_.supportsResetMode0;
}

// Succeeds without touching the caller's text, as do the other reset and self-test operations.
void SimulatedDiagnosticDevice::resetMode0(std::string&) {}

bool SimulatedDiagnosticDevice::supportsResetMode1() {
    return capabilities_.supportsResetMode1;
}

void SimulatedDiagnosticDevice::resetMode1(std::string&) {}

bool SimulatedDiagnosticDevice::supportsSelfTestMode0() {
    return capabilities_.supportsSelfTestMode0;
}

void SimulatedDiagnosticDevice::selfTestMode0(std::string&) {}

bool SimulatedDiagnosticDevice::supportsSelfTestMode1() {
    return capabilities_.supportsSelfTestMode1;
}

void SimulatedDiagnosticDevice::selfTestMode1(std::string&) {}

bool SimulatedDiagnosticDevice::supportsSelfTestMode2() {
    return capabilities_.supportsSelfTestMode2;
}

void SimulatedDiagnosticDevice::selfTestMode2(std::string&) {}

bool SimulatedDiagnosticDevice::supportsSelfCalibration() {
    return capabilities_.supportsSelfCalibration;
}

void SimulatedDiagnosticDevice::selfCalibrate(std::string&) {
    const std::lock_guard guard(selfCalibrationMutex_);
    // The clock is read once, so the stored time and the seed of the temperature come from the
    // same second. Both members change under one lock.
    const std::time_t now = std::time(nullptr);
    lastSelfCalibrationTime_ = simulatedNow(now);
    // Without this capability the temperature keeps its initial 45.0.
    if (capabilities_.supportsSelfCalibrationTemperature)
        selfCalibrationTemperature_ = SimulatedTemperatures(now).next();
}

AbsoluteTime SimulatedDiagnosticDevice::getLastSelfCalibrationTime() {
    // The timestamp has two parts, high and low; the lock keeps a reader from seeing one part old
    // and the other new while selfCalibrate writes.
    const std::lock_guard guard(selfCalibrationMutex_);
    return lastSelfCalibrationTime_;
}

bool SimulatedDiagnosticDevice::supportsSelfCalibrationTemperature() {
    return capabilities_.supportsSelfCalibrationTemperature;
}

double SimulatedDiagnosticDevice::getSelfCalibrationTemperature() {
    const std::lock_guard guard(selfCalibrationMutex_);
    return selfCalibrationTemperature_;
}

bool SimulatedDiagnosticDevice::supportsExternalCalibration() {
    return capabilities_.supportsExternalCalibration;
}

bool SimulatedDiagnosticDevice::supportsExternalCalibrationChanges() {
    return capabilities_.supportsExternalCalibrationChanges;
}

std::int32_t SimulatedDiagnosticDevice::getRecommendedCalibrationInterval() {
    return capabilities_.recommendedCalibrationInterval;
}

AbsoluteTime SimulatedDiagnosticDevice::getLastExternalCalibrationTime() {
    const std::lock_guard guard(externalCalibrationMutex_);
    return lastExternalCalibrationTime_;
}

AbsoluteTime SimulatedDiagnosticDevice::getExternalCalibrationDueDate() {
    const std::lock_guard guard(externalCalibrationMutex_);
    return externalCalibrationDueDate_;
}

bool SimulatedDiagnosticDevice::supportsExternalCalibrationTemperature() {
    return capabilities_.supportsExternalCalibrationTemperature;
}

// A constant, so it needs no lock and does not change when a new external calibration time is set.
double SimulatedDiagnosticDevice::getExternalCalibrationTemperature() {
    return kExternalCalibrationTemperature;
}

bool SimulatedDiagnosticDevice::supportsCalibrationNote() {
    return capabilities_.supportsCalibrationNote;
}

std::string SimulatedDiagnosticDevice::getCalibrationNote() {
    return kCalibrationNote;
}

bool SimulatedDiagnosticDevice::supportsCalibrationLabel() {
    return capabilities_.supportsCalibrationLabel;
}

std::string SimulatedDiagnosticDevice::getCalibrationLabel() {
    return kCalibrationLabel;
}

bool SimulatedDiagnosticDevice::checkCalibrationPassword(const std::string& password) {
    const std::lock_guard guard(externalCalibrationMutex_);
    return password == calibrationPassword_;
}

// Accepts any password, the empty one included.
bool SimulatedDiagnosticDevice::isNewCalibrationPasswordValid(const std::string&) {
    return true;
}

void SimulatedDiagnosticDevice::changeCalibrationPassword(const std::string&,
                                                          const std::string& newPassword) {
    const std::lock_guard guard(externalCalibrationMutex_);
    calibrationPassword_ = newPassword;
}

bool SimulatedDiagnosticDevice::isExternalCalibrationTimeValid(const AbsoluteTime& time) {
    // The comparison is strict, so a time equal to the present second is not valid. No member is
    // read, hence no lock.
    return isEarlier(time, simulatedNow());
}

// Leaves the due date as it was; only the constructor derives one from the other, so a caller that
// wants a new due date must set it too.
void SimulatedDiagnosticDevice::setLastExternalCalibrationTime(const AbsoluteTime& time) {
    const std::lock_guard guard(externalCalibrationMutex_);
    lastExternalCalibrationTime_ = time;
}

bool SimulatedDiagnosticDevice::isExternalCalibrationDueDateValid(const AbsoluteTime& time) {
    const std::lock_guard guard(externalCalibrationMutex_);
    // Compares with the stored calibration time, not with the clock, so a due date already past
    // can be valid. With a last calibration at second 3000, a due date at 3001 passes and one at
    // 3000 does not, given equal fractions.
    return isEarlier(lastExternalCalibrationTime_, time);
}

void SimulatedDiagnosticDevice::setExternalCalibrationDueDate(const AbsoluteTime& time) {
    const std::lock_guard guard(externalCalibrationMutex_);
    externalCalibrationDueDate_ = time;
}

}  // namespace qxjsonconfig_sae
