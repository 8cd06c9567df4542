/*
 * Puts a typed interface over the generated kernel proxy held in proxy_, which is opened once in
 * the constructor and then used by every operation. Calls whose values need no change are
 * forwarded as they are by macro-generated methods. The handwritten ones convert times,
 * temperatures and passwords to the kernel's form on the way in, and ratios and calibration
 * records on the way out. Once the device is open, failures travel through the caller's status; an
 * argument that is rejected here never reaches the driver.
 */
#include "hardware/driverProxy/VelmarDriverProxy.h"

#include "foundation/identity/DeliverableIdentity.h"
#include "foundation/qxapal/PlatformCodes.h"
#include "hardware/driverProxy/DriverValueConversions.h"

namespace qxVelmarQXFgenPlugin {

// Throws when the device can't be opened, so no object exists with a failed open. proxy_ is
// already constructed by then, so its destructor still runs.
VelmarDriverProxy::VelmarDriverProxy(const std::string& devicePath) {
    nQXAPALS100::tStatus status;
    proxy_.open(devicePath, status);
    nQXAPALS100::tStatus::throwIfError(status);
}

std::shared_ptr<VelmarDriverProxyInterface> VelmarDriverProxy::create(const std::string& devicePath) {
    return std::make_shared<VelmarDriverProxy>(devicePath);
}

// The location comes in as a parameter so that the status records the place chosen by the caller,
// not this helper.
void VelmarDriverProxy::rejectArgument(tStatus& status, const qxerr::SourceLocation& where) {
    tStatus::setCode(status, nQXAPAL000::kErrorInvalidParameter, qx::identity::kComponentName,
                     where.file_name(), static_cast<std::int64_t>(where.line()));
}

// The method pointer lets several readings share one conversion from a numerator and denominator
// pair.
double VelmarDriverProxy::readRatio(RatioMethod method, std::uint32_t value, tStatus& status) {
    // Left at 0 / 0 (NaN) when nothing is delivered.
    std::int32_t numerator = 0;
    std::int32_t denominator = 0;
    (proxy_.*method)(value, numerator, denominator, status);
    // Both operands are converted before dividing, so the fraction survives: 47 / 2 gives 23.5,
    // where integer division would give 23.
    return static_cast<double>(numerator) / static_cast<double>(denominator);
}

// Both checks come before the kernel call, so a null password or a time with no kernel
// representation sets only the status and sends nothing.
void VelmarDriverProxy::sendTimeAndPassword(TimeAndPasswordMethod method, const AbsoluteTime& time,
                                            const char* password, tStatus& status,
                                            const qxerr::SourceLocation& where) {
    if (password == nullptr)
        return rejectArgument(status, where);
    const auto seconds = driverValues::toKernelSeconds(time);
    if (!seconds)
        return rejectArgument(status, where);
    (proxy_.*method)(*seconds, driverValues::passwordHash(password), status);
}

double VelmarDriverProxy::readTemperature(std::uint32_t value, tStatus& status) {
    return readRatio(&tInterfaceProxy_velmar::readTemperature, value, status);
}

double VelmarDriverProxy::readPowerReading(std::uint32_t value, tStatus& status) {
    return readRatio(&tInterfaceProxy_velmar::readPowerReading, value, status);
}

void VelmarDriverProxy::readCalibrationInfo(CalibrationInfo& info, tStatus& status) {
    Method05Record record;
    proxy_.readCalibrationInfo(record, status);
    // Runs whatever the status says, so info is overwritten even after a failed read; check status
    // before using it.
    info = driverValues::toCalibrationInfo(record);
}

void VelmarDriverProxy::writeExternalCalibrationVerificationTime(const AbsoluteTime& time,
                                                                 const char* password, tStatus& status) {
    sendTimeAndPassword(&tInterfaceProxy_velmar::writeExternalCalibrationVerificationTime, time, password,
                        status);
}

void VelmarDriverProxy::writeExternalCalibrationDueDate(const AbsoluteTime& time, const char* password,
                                                        tStatus& status) {
    sendTimeAndPassword(&tInterfaceProxy_velmar::writeExternalCalibrationDueDate, time, password, status);
}

void VelmarDriverProxy::changeCalibrationPassword(const char* currentPassword, const char* newPassword,
                                                  tStatus& status) {
    // Both pointers are tested before either is hashed, and the hashes are passed on with the
    // current password first.
    if (currentPassword == nullptr || newPassword == nullptr) {
        return rejectArgument(status, qxerr::SourceLocation::current());
    }
    proxy_.changeCalibrationPassword(driverValues::passwordHash(currentPassword),
                                     driverValues::passwordHash(newPassword), status);
}

void VelmarDriverProxy::writeSelfCalibrationData(const void* data, std::uint32_t size,
                                                 const AbsoluteTime& time, double temperature,
                                                 tStatus& status) {
    const auto seconds = driverValues::toKernelSeconds(time);
    const auto tenths = driverValues::toTenths(temperature);
    // Either conversion may yield no value; one failure is enough to stop the write, and only past
    // this test may the two be dereferenced.
    if (!seconds || !tenths)
        return rejectArgument(status, qxerr::SourceLocation::current());
    proxy_.writeSelfCalibrationData(data, size, *seconds, *tenths, status);
}

void VelmarDriverProxy::writeExternalCalibrationData(const void* data, std::uint32_t size,
                                                     const char* password, tStatus& status) {
    if (password == nullptr)
        return rejectArgument(status, qxerr::SourceLocation::current());
    proxy_.writeExternalCalibrationData(data, size, driverValues::passwordHash(password), status);
}

// The operations that pass their values through unchanged.
#define QX_PASS_THROUGH(number, interfaceName, name, direction, purpose, result, parameters, arguments) \
    result VelmarDriverProxy::name parameters {                                                         \
        return proxy_.name arguments;                                                                   \
    }
// Only the first group of the list becomes definitions here. A method written by hand above must
// stay out of that group, or it would be defined twice. The return also works for void methods,
// since C++ allows returning a void expression.
QX_VELMAR_KERNEL_METHODS(QX_PASS_THROUGH, QX_KERNEL_NONE, QX_KERNEL_NONE)
#undef QX_PASS_THROUGH

}  // namespace qxVelmarQXFgenPlugin
