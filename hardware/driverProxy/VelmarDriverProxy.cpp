#include "hardware/driverProxy/VelmarDriverProxy.h"

#include "foundation/identity/DeliverableIdentity.h"
#include "foundation/qxapal/PlatformCodes.h"
#include "hardware/driverProxy/DriverValueConversions.h"

namespace qxVelmarQXFgenPlugin {

VelmarDriverProxy::VelmarDriverProxy(const std::string& devicePath) {
    nQXAPALS100::tStatus status;
    proxy_.open(devicePath, status);
    nQXAPALS100::tStatus::throwIfError(status);
}

std::shared_ptr<VelmarDriverProxyInterface> VelmarDriverProxy::create(const std::string& devicePath) {
    return std::make_shared<VelmarDriverProxy>(devicePath);
}

void VelmarDriverProxy::rejectArgument(tStatus& status, const qxerr::SourceLocation& where) {
    tStatus::setCode(status, nQXAPAL000::kErrorInvalidParameter, qx::identity::kComponentName,
                     where.file_name(), static_cast<std::int64_t>(where.line()));
}

double VelmarDriverProxy::readRatio(RatioMethod method, std::uint32_t value, tStatus& status) {
    // Left at 0 / 0 (NaN) when nothing is delivered.
    std::int32_t numerator = 0;
    std::int32_t denominator = 0;
    (proxy_.*method)(value, numerator, denominator, status);
    return static_cast<double>(numerator) / static_cast<double>(denominator);
}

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

double VelmarDriverProxy::driverMethod02(std::uint32_t value, tStatus& status) {
    return readRatio(&tInterfaceProxy_velmar::driverMethod02, value, status);
}

void VelmarDriverProxy::driverMethod05(CalibrationInfo& info, tStatus& status) {
    Method05Record record;
    proxy_.driverMethod05(record, status);
    info = driverValues::toCalibrationInfo(record);
}

void VelmarDriverProxy::driverMethod06(const AbsoluteTime& time, const char* password, tStatus& status) {
    sendTimeAndPassword(&tInterfaceProxy_velmar::driverMethod06, time, password, status);
}

void VelmarDriverProxy::driverMethod07(const AbsoluteTime& time, const char* password, tStatus& status) {
    sendTimeAndPassword(&tInterfaceProxy_velmar::driverMethod07, time, password, status);
}

void VelmarDriverProxy::changeCalibrationPassword(const char* currentPassword, const char* newPassword,
                                                  tStatus& status) {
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

// --- Operations that pass their values through unchanged ----------------------------------------------

void VelmarDriverProxy::driverMethod03(tStatus& status) {
    proxy_.driverMethod03(status);
}

void VelmarDriverProxy::driverMethod04(tStatus& status) {
    proxy_.driverMethod04(status);
}

bool VelmarDriverProxy::driverMethod09(tStatus& status) {
    return proxy_.driverMethod09(status);
}

std::uint32_t VelmarDriverProxy::getSelfCalibrationDataSize(tStatus& status) {
    return proxy_.getSelfCalibrationDataSize(status);
}

std::uint32_t VelmarDriverProxy::readSelfCalibrationData(void* buffer, std::uint32_t size, tStatus& status) {
    return proxy_.readSelfCalibrationData(buffer, size, status);
}

bool VelmarDriverProxy::driverMethod0D(tStatus& status) {
    return proxy_.driverMethod0D(status);
}

std::uint32_t VelmarDriverProxy::getExternalCalibrationDataSize(tStatus& status) {
    return proxy_.getExternalCalibrationDataSize(status);
}

std::uint32_t VelmarDriverProxy::readExternalCalibrationData(void* buffer, std::uint32_t size,
                                                             tStatus& status) {
    return proxy_.readExternalCalibrationData(buffer, size, status);
}

bool VelmarDriverProxy::driverMethod11(tStatus& status) {
    return proxy_.driverMethod11(status);
}

std::uint32_t VelmarDriverProxy::getUserDataSize(tStatus& status) {
    return proxy_.getUserDataSize(status);
}

std::uint32_t VelmarDriverProxy::readUserData(void* buffer, std::uint32_t size, tStatus& status) {
    return proxy_.readUserData(buffer, size, status);
}

void VelmarDriverProxy::writeUserData(const void* data, std::uint32_t size, tStatus& status) {
    proxy_.writeUserData(data, size, status);
}

void VelmarDriverProxy::driverMethod15(const Method15Settings& settings, tStatus& status) {
    proxy_.driverMethod15(settings, status);
}

void VelmarDriverProxy::driverMethod16(tStatus& status) {
    proxy_.driverMethod16(status);
}

std::uint32_t VelmarDriverProxy::driverMethod17(std::uint32_t value, tStatus& status) {
    return proxy_.driverMethod17(value, status);
}

void VelmarDriverProxy::driverMethod18(std::uint32_t value, std::uint32_t value2, tStatus& status) {
    proxy_.driverMethod18(value, value2, status);
}

void VelmarDriverProxy::driverMethod19(std::uint32_t value, void* buffer, std::uint32_t size,
                                       tStatus& status) {
    proxy_.driverMethod19(value, buffer, size, status);
}

void VelmarDriverProxy::driverMethod1A(std::uint32_t value, const void* data, std::uint32_t size,
                                       tStatus& status) {
    proxy_.driverMethod1A(value, data, size, status);
}

void VelmarDriverProxy::driverMethod1B(std::uint32_t channel, const AnalogFrontEndRecord& settings,
                                       tStatus& status) {
    proxy_.driverMethod1B(channel, settings, status);
}

void VelmarDriverProxy::driverMethod1C(std::uint32_t channel, AnalogFrontEndRecord& settings,
                                       tStatus& status) {
    proxy_.driverMethod1C(channel, settings, status);
}

void VelmarDriverProxy::driverMethod1D(std::uint32_t value, tStatus& status) {
    proxy_.driverMethod1D(value, status);
}

void VelmarDriverProxy::driverMethod1E(tStatus& status) {
    proxy_.driverMethod1E(status);
}

void VelmarDriverProxy::driverMethod1F(std::uint16_t value, tStatus& status) {
    proxy_.driverMethod1F(value, status);
}

void VelmarDriverProxy::driverMethod20(std::uint16_t& value, tStatus& status) {
    proxy_.driverMethod20(value, status);
}

void VelmarDriverProxy::driverMethod21(const Method21Settings& settings, tStatus& status) {
    proxy_.driverMethod21(settings, status);
}

void VelmarDriverProxy::driverMethod22(Method21Settings& settings, tStatus& status) {
    proxy_.driverMethod22(settings, status);
}

std::uint32_t VelmarDriverProxy::driverMethod23(tStatus& status) {
    return proxy_.driverMethod23(status);
}

void VelmarDriverProxy::driverMethod24(std::uint32_t instance, std::uint16_t value, tStatus& status) {
    proxy_.driverMethod24(instance, value, status);
}

void VelmarDriverProxy::driverMethod25(std::uint32_t instance,
                                       const qxvelmarkbdtypes::FpgaPathSelectSettings& settings,
                                       tStatus& status) {
    proxy_.driverMethod25(instance, settings, status);
}

void VelmarDriverProxy::driverMethod26(std::uint32_t value, const Method26Settings& settings,
                                       tStatus& status) {
    proxy_.driverMethod26(value, settings, status);
}

void VelmarDriverProxy::writeNcoBuffer(std::uint32_t instance, const std::uint32_t* words,
                                       std::uint32_t count, tStatus& status) {
    proxy_.writeNcoBuffer(instance, words, count, status);
}

void VelmarDriverProxy::driverMethod28(std::uint32_t value, tStatus& status) {
    proxy_.driverMethod28(value, status);
}

void VelmarDriverProxy::driverMethod29(std::uint32_t value, tStatus& status) {
    proxy_.driverMethod29(value, status);
}

void VelmarDriverProxy::sendSoftwareTrigger(std::uint32_t value, std::uint32_t value2, tStatus& status) {
    proxy_.sendSoftwareTrigger(value, value2, status);
}

std::uint32_t VelmarDriverProxy::driverMethod5E(std::uint32_t value, tStatus& status) {
    return proxy_.driverMethod5E(value, status);
}

void VelmarDriverProxy::driverMethod2B(std::uint32_t instance,
                                       const qxvelmarkbdtypes::DigitalCorrectionSettings& settings,
                                       tStatus& status) {
    proxy_.driverMethod2B(instance, settings, status);
}

void VelmarDriverProxy::driverMethod2C(std::uint32_t value, std::uint8_t flag, tStatus& status) {
    proxy_.driverMethod2C(value, flag, status);
}

void VelmarDriverProxy::driverMethod2D(BoardCapabilities& capabilities, tStatus& status) {
    proxy_.driverMethod2D(capabilities, status);
}

void VelmarDriverProxy::driverMethod2E(tStatus& status) {
    proxy_.driverMethod2E(status);
}

void VelmarDriverProxy::driverMethod4C(tStatus& status) {
    proxy_.driverMethod4C(status);
}

std::uint32_t VelmarDriverProxy::driverMethod2F(tStatus& status) {
    return proxy_.driverMethod2F(status);
}

void VelmarDriverProxy::driverMethod30(tStatus& status) {
    proxy_.driverMethod30(status);
}

void VelmarDriverProxy::driverMethod31(tStatus& status) {
    proxy_.driverMethod31(status);
}

void VelmarDriverProxy::prepareGenerationInstance(std::uint32_t instance, tStatus& status) {
    proxy_.prepareGenerationInstance(instance, status);
}

void VelmarDriverProxy::driverMethod33(std::uint32_t instance, tStatus& status) {
    proxy_.driverMethod33(instance, status);
}

void VelmarDriverProxy::driverMethod48(std::uint32_t instance, tStatus& status) {
    proxy_.driverMethod48(instance, status);
}

void VelmarDriverProxy::startGenerationInstance(std::uint32_t instance, tStatus& status) {
    proxy_.startGenerationInstance(instance, status);
}

void VelmarDriverProxy::stopGenerationInstance(std::uint32_t instance, tStatus& status) {
    proxy_.stopGenerationInstance(instance, status);
}

bool VelmarDriverProxy::driverMethod4B(std::uint32_t value, tStatus& status) {
    return proxy_.driverMethod4B(value, status);
}

void VelmarDriverProxy::driverMethod5B(std::uint32_t index,
                                       const qxvelmarkbdtypes::TriggerSyncSettings& settings,
                                       tStatus& status) {
    proxy_.driverMethod5B(index, settings, status);
}

void VelmarDriverProxy::driverMethod4D(std::uint32_t value, std::uint32_t value2, std::uint32_t value3,
                                       tStatus& status) {
    proxy_.driverMethod4D(value, value2, value3, status);
}

void VelmarDriverProxy::driverMethod4E(std::uint32_t value, tStatus& status) {
    proxy_.driverMethod4E(value, status);
}

void VelmarDriverProxy::driverMethod4F(std::uint32_t value, tStatus& status) {
    proxy_.driverMethod4F(value, status);
}

void VelmarDriverProxy::driverMethod50(std::uint32_t value, tStatus& status) {
    proxy_.driverMethod50(value, status);
}

void VelmarDriverProxy::driverMethod51(std::uint32_t value, std::uint32_t value2, Method51Words& first,
                                       Method51Words& second, std::uint64_t& third, tStatus& status) {
    proxy_.driverMethod51(value, value2, first, second, third, status);
}

void VelmarDriverProxy::driverMethod5C(std::uint32_t value, std::uint32_t value2, std::uint32_t value3,
                                       tStatus& status) {
    proxy_.driverMethod5C(value, value2, value3, status);
}

void VelmarDriverProxy::driverMethod36(std::uint32_t instance, HWTraitsRecord& traits, tStatus& status,
                                       std::uint8_t refresh) {
    proxy_.driverMethod36(instance, traits, status, refresh);
}

void VelmarDriverProxy::driverMethod37(std::uint32_t instance, const GenerationSettingsBlock& settings,
                                       tStatus& status) {
    proxy_.driverMethod37(instance, settings, status);
}

void VelmarDriverProxy::driverMethod38(std::uint32_t value, tStatus& status, std::uint8_t flag) {
    proxy_.driverMethod38(value, status, flag);
}

void VelmarDriverProxy::driverMethod39(std::uint32_t value, tStatus& status) {
    proxy_.driverMethod39(value, status);
}

void VelmarDriverProxy::driverMethod3A(std::uint32_t value, tStatus& status) {
    proxy_.driverMethod3A(value, status);
}

void VelmarDriverProxy::driverMethod3B(std::uint32_t value, tStatus& status) {
    proxy_.driverMethod3B(value, status);
}

void VelmarDriverProxy::driverMethod3C(std::uint32_t value, bool& flag, tStatus& status) {
    proxy_.driverMethod3C(value, flag, status);
}

void VelmarDriverProxy::driverMethod3D(std::uint32_t value, bool& flag, tStatus& status) {
    proxy_.driverMethod3D(value, flag, status);
}

void VelmarDriverProxy::driverMethod3E(std::uint32_t instance, const TransferRequestBlock& request,
                                       tStatus& status) {
    proxy_.driverMethod3E(instance, request, status);
}

void VelmarDriverProxy::driverMethod3F(std::uint32_t value, bool& flag, tStatus& status) {
    proxy_.driverMethod3F(value, flag, status);
}

void VelmarDriverProxy::driverMethod60(std::uint32_t value, tStatus& status) {
    proxy_.driverMethod60(value, status);
}

void VelmarDriverProxy::driverMethod40(std::uint32_t value, tStatus& status) {
    proxy_.driverMethod40(value, status);
}

std::uint64_t VelmarDriverProxy::driverMethod41(std::uint32_t value, tStatus& status) {
    return proxy_.driverMethod41(value, status);
}

void VelmarDriverProxy::driverMethod42(std::uint32_t value, const Method42Settings& settings,
                                       tStatus& status) {
    proxy_.driverMethod42(value, settings, status);
}

void VelmarDriverProxy::driverMethod43(std::uint32_t value, std::uint32_t value2, tStatus& status) {
    proxy_.driverMethod43(value, value2, status);
}

void VelmarDriverProxy::driverMethod44(std::uint32_t value, std::uint64_t value2, std::uint32_t value3,
                                       std::uint32_t value4, tStatus& status) {
    proxy_.driverMethod44(value, value2, value3, value4, status);
}

void VelmarDriverProxy::driverMethod45(std::uint32_t value, tStatus& status) {
    proxy_.driverMethod45(value, status);
}

void VelmarDriverProxy::driverMethod46(std::uint32_t value, tStatus& status) {
    proxy_.driverMethod46(value, status);
}

void VelmarDriverProxy::driverMethod47(std::uint32_t value, const Method47Settings& settings,
                                       tStatus& status) {
    proxy_.driverMethod47(value, settings, status);
}

std::uint32_t VelmarDriverProxy::driverMethod52(std::uint32_t value, tStatus& status) {
    return proxy_.driverMethod52(value, status);
}

void VelmarDriverProxy::driverMethod53(std::uint32_t value, Method53Settings& settings, tStatus& status) {
    proxy_.driverMethod53(value, settings, status);
}

void VelmarDriverProxy::driverMethod54(std::uint32_t value, const Method53Settings& settings,
                                       tStatus& status) {
    proxy_.driverMethod54(value, settings, status);
}

bool VelmarDriverProxy::tryReserveFpgaDownload(tStatus& status) {
    return proxy_.tryReserveFpgaDownload(status);
}

void VelmarDriverProxy::driverMethod56(tStatus& status) {
    proxy_.driverMethod56(status);
}

bool VelmarDriverProxy::tryReserveWaveformWrite(tStatus& status) {
    return proxy_.tryReserveWaveformWrite(status);
}

void VelmarDriverProxy::driverMethod58(tStatus& status) {
    proxy_.driverMethod58(status);
}

void VelmarDriverProxy::driverMethod59(std::uint32_t value, tStatus& status) {
    proxy_.driverMethod59(value, status);
}

void VelmarDriverProxy::readFirmwareInfo(FirmwareInfo& info, tStatus& status) {
    proxy_.readFirmwareInfo(info, status);
}

void VelmarDriverProxy::driverMethod5D(std::uint32_t value, Method5DRecord& record, tStatus& status) {
    proxy_.driverMethod5D(value, record, status);
}

void VelmarDriverProxy::driverMethod5F(tStatus& status) {
    proxy_.driverMethod5F(status);
}

}  // namespace qxVelmarQXFgenPlugin
