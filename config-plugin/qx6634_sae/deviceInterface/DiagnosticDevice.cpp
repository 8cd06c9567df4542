/*
 * Serves a board's self-test, self-calibration and calibration-record requests. Most operations
 * that reach the board hand callBoard a lambda, which gets a proxy and a status to fill. The
 * getters for calibration times and the self-calibration temperature share
 * readCalibrationInformation, so each call reads the whole record afresh and nothing is cached.
 * The support answers are constants, and the reset and self-test modes answered with false have
 * empty bodies. A caller that sets dates must first pass the password to checkCalibrationPassword,
 * because the setters send the stored one.
 */
#include "config-plugin/qx6634_sae/deviceInterface/DiagnosticDevice.h"

#include <dlfcn.h>

#include <memory>

#include "config-plugin/qx6634_sae/BoardConstants.h"
#include "config-plugin/qx6634_sae/deviceInterface/BoardCall.h"
#include "config-plugin/qxjsonconfig_sae/deviceInterface/TimeOrder.h"
#include "foundation/qxdynlib/AutoLib.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "hardware/calDataLoad/HardwareCalDataLoading.h"

namespace qx6634_sae {
namespace {

using SelfCalibrateWithDevicePath = std::int32_t (*)(const char* devicePath);

constexpr std::int32_t kCalibrationAdcAdjustment = 0;
constexpr std::int32_t kRecommendedIntervalMonths = 24;

// Throws only for an error; a status that holds none falls through and the caller carries on.
void throwIfFailed(qxerr::Status& status) {
    if (status.isError())
        qxerr::throwStatus(status);
}

}  // namespace

DiagnosticDevice::DiagnosticDevice(std::string token, std::string interfacePath)
    : token_(std::move(token)), interfacePath_(std::move(interfacePath)) {}

bool DiagnosticDevice::supportsResetMode0() {
    return false;
}

void DiagnosticDevice::resetMode0(std::string&) {}

bool DiagnosticDevice::supportsResetMode1() {
    return false;
}

void DiagnosticDevice::resetMode1(std::string&) {}

bool DiagnosticDevice::supportsSelfTestMode0() {
    return true;
}

// The string argument is left untouched; a failure can reach the caller only through callBoard.
void DiagnosticDevice::selfTestMode0(std::string&) {
    callBoard(interfacePath_, [](auto& proxy, auto& status) { proxy.runSelfTest(status); });
}

bool DiagnosticDevice::supportsSelfTestMode1() {
    return false;
}

void DiagnosticDevice::selfTestMode1(std::string&) {}

bool DiagnosticDevice::supportsSelfTestMode2() {
    return false;
}

void DiagnosticDevice::selfTestMode2(std::string&) {}

bool DiagnosticDevice::supportsSelfCalibration() {
    return true;
}

void DiagnosticDevice::selfCalibrate(std::string&) {
    qxerr::Status status;
    // RTLD_NOW resolves the library's symbols here, so a missing dependency fails the load rather
    // than a calibration already under way. The AutoLib object stays in scope until the function
    // ends, so the entry point is called while its library is still held.
    const qxdynlib::AutoLib library(
        qxdynlib::load(kSelfCalibrationLibraryName, RTLD_NOW | RTLD_GLOBAL, status));
    const auto entryPoint = reinterpret_cast<SelfCalibrateWithDevicePath>(
        qxdynlib::getSymbol(library.handle(), kSelfCalibrationEntryPoint, status));
    // One check covers both the load and the symbol lookup. It must stay ahead of the call, since
    // entryPoint cannot be used after either of them failed.
    throwIfFailed(status);
    const std::int32_t result = entryPoint(interfacePath_.c_str());
    // Only a negative result is a failure; zero and positive results both end the call normally.
    if (result < 0)
        QXERR_THROW_FORWARDED(result, qxerr::forwarded::statusGetCode);
}

AbsoluteTime DiagnosticDevice::getLastSelfCalibrationTime() {
    return readCalibrationInformation().firstTime;
}

bool DiagnosticDevice::supportsSelfCalibrationTemperature() {
    return true;
}

double DiagnosticDevice::getSelfCalibrationTemperature() {
    return readCalibrationInformation().temperature;
}

bool DiagnosticDevice::supportsExternalCalibration() {
    return true;
}

bool DiagnosticDevice::supportsExternalCalibrationChanges() {
    return true;
}

std::int32_t DiagnosticDevice::getRecommendedCalibrationInterval() {
    return kRecommendedIntervalMonths;
}

AbsoluteTime DiagnosticDevice::getLastExternalCalibrationTime() {
    return readCalibrationInformation().secondTime;
}

AbsoluteTime DiagnosticDevice::getExternalCalibrationDueDate() {
    return readCalibrationInformation().thirdTime;
}

bool DiagnosticDevice::supportsExternalCalibrationTemperature() {
    return true;
}

// Unlike the self-calibration temperature, this value does not come from the calibration record.
// The external calibration data is loaded from the hardware into a store made for this call, and
// the temperature is taken from adjustment entry 0.
double DiagnosticDevice::getExternalCalibrationTemperature() {
    const auto store = std::make_shared<qxvelmarcaldata::VelmarCalData>();
    qxVelmarQXFgenPlugin::VelmarDriverProxy proxy(interfacePath_);
    qxvelmarcaldata::loadExternalCalDataFromHardware(proxy, *store);
    return store->getAdjustmentInfo(kCalibrationAdcAdjustment).temperature;
}

bool DiagnosticDevice::supportsCalibrationNote() {
    return false;
}

std::string DiagnosticDevice::getCalibrationNote() {
    return {};
}

bool DiagnosticDevice::supportsCalibrationLabel() {
    return false;
}

std::string DiagnosticDevice::getCalibrationLabel() {
    return {};
}

// Uses its own proxy and status instead of callBoard, so that a refusal becomes false rather than
// an exception. Whatever its cause, a fatal status answers false; a status that is not fatal
// counts as accepted.
bool DiagnosticDevice::checkCalibrationPassword(const std::string& password) {
    calibrationPassword_ = password;
    qxVelmarQXFgenPlugin::VelmarDriverProxy proxy(interfacePath_);
    nQXAPALS100::tStatus status;
    // The same password as current and new only checks it.
    proxy.changeCalibrationPassword(password.c_str(), password.c_str(), status);
    return !status.isFatal();
}

bool DiagnosticDevice::isNewCalibrationPasswordValid(const std::string&) {
    return true;
}

// Does not touch calibrationPassword_. After a change, call checkCalibrationPassword with the new
// password before using the date setters.
void DiagnosticDevice::changeCalibrationPassword(const std::string& currentPassword,
                                                 const std::string& newPassword) {
    callBoard(interfacePath_, [&](auto& proxy, auto& status) {
        proxy.changeCalibrationPassword(currentPassword.c_str(), newPassword.c_str(), status);
    });
}

bool DiagnosticDevice::isExternalCalibrationTimeValid(const AbsoluteTime&) {
    return true;
}

void DiagnosticDevice::setLastExternalCalibrationTime(const AbsoluteTime& time) {
    callBoard(interfacePath_, [&](auto& proxy, auto& status) {
        proxy.writeExternalCalibrationVerificationTime(time, calibrationPassword_.c_str(), status);
    });
}

// Compares with the calibration time stored on the board, so it costs a board read. When both
// dates change, write the calibration time first, or the due date is judged against the old one.
bool DiagnosticDevice::isExternalCalibrationDueDateValid(const AbsoluteTime& time) {
    return qxjsonconfig_sae::isEarlier(getLastExternalCalibrationTime(), time);
}

void DiagnosticDevice::setExternalCalibrationDueDate(const AbsoluteTime& time) {
    callBoard(interfacePath_, [&](auto& proxy, auto& status) {
        proxy.writeExternalCalibrationDueDate(time, calibrationPassword_.c_str(), status);
    });
}

// The lambda's return value comes back through callBoard, which raises when the status ends up
// failed, so callers need no check of their own.
qxVelmarQXFgenPlugin::CalibrationInfo DiagnosticDevice::readCalibrationInformation() {
    return callBoard(interfacePath_, [](auto& proxy, auto& status) {
        qxVelmarQXFgenPlugin::CalibrationInfo info;
        proxy.readCalibrationInfo(info, status);
        return info;
    });
}

}  // namespace qx6634_sae
