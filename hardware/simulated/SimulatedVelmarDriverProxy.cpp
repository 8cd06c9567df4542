#include "hardware/simulated/SimulatedVelmarDriverProxy.h"

#include "foundation/identity/DeliverableIdentity.h"
#include "foundation/qxapal/PlatformCodes.h"
#include "hardware/simulated/SimulatedBoardTables.h"
#include "hardware/simulated/SimulatedDriverCallLog.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using Kind = SimulatedEngineFlags::Kind;

constexpr double kTemperature = 33.0;
constexpr double kPower = 15.0;

}  // namespace

SimulatedVelmarDriverProxy::SimulatedVelmarDriverProxy(std::uint32_t productCode)
    : productCode_(productCode),
      channelCount_(simulatedBoard::channelCount(productCode)),
      flags_(channelCount_) {
    tStatus ignored;
    driverMethod04(ignored);
}

std::shared_ptr<VelmarDriverProxyInterface> SimulatedVelmarDriverProxy::create(std::uint32_t productCode) {
    return std::make_shared<SimulatedVelmarDriverProxy>(productCode);
}

bool SimulatedVelmarDriverProxy::checkIndex(std::uint32_t index, tStatus& status,
                                            const qxerr::SourceLocation& where, const char* operation) const {
    simulatedDriverCallLog::record(operation, index);
    if (flags_.hasIndex(index))
        return true;
    tStatus::setCode(status, nQXAPAL000::kErrorResourceNotFound, qx::identity::kComponentName,
                     where.file_name(), static_cast<std::int64_t>(where.line()));
    return false;
}

// --- Fixed answers ------------------------------------------------------------------------------------

double SimulatedVelmarDriverProxy::readTemperature(std::uint32_t, tStatus&) {
    return kTemperature;
}
double SimulatedVelmarDriverProxy::driverMethod02(std::uint32_t, tStatus&) {
    return kPower;
}
bool SimulatedVelmarDriverProxy::driverMethod09(tStatus&) {
    return false;
}
std::uint32_t SimulatedVelmarDriverProxy::getSelfCalibrationDataSize(tStatus&) {
    return 0;
}
std::uint32_t SimulatedVelmarDriverProxy::readSelfCalibrationData(void*, std::uint32_t, tStatus&) {
    return 0;
}
bool SimulatedVelmarDriverProxy::driverMethod0D(tStatus&) {
    return false;
}
std::uint32_t SimulatedVelmarDriverProxy::getExternalCalibrationDataSize(tStatus&) {
    return 0;
}
std::uint32_t SimulatedVelmarDriverProxy::readExternalCalibrationData(void*, std::uint32_t, tStatus&) {
    return 0;
}
bool SimulatedVelmarDriverProxy::driverMethod11(tStatus&) {
    return false;
}
std::uint32_t SimulatedVelmarDriverProxy::getUserDataSize(tStatus&) {
    return 0;
}
std::uint32_t SimulatedVelmarDriverProxy::readUserData(void*, std::uint32_t, tStatus&) {
    return 0;
}
std::uint32_t SimulatedVelmarDriverProxy::driverMethod17(std::uint32_t, tStatus&) {
    return 0;
}
std::uint32_t SimulatedVelmarDriverProxy::driverMethod23(tStatus&) {
    return 0;
}
std::uint32_t SimulatedVelmarDriverProxy::driverMethod2F(tStatus&) {
    return 0;
}
std::uint32_t SimulatedVelmarDriverProxy::driverMethod52(std::uint32_t, tStatus&) {
    return 0;
}
bool SimulatedVelmarDriverProxy::tryReserveFpgaDownload(tStatus&) {
    return true;
}
bool SimulatedVelmarDriverProxy::tryReserveWaveformWrite(tStatus&) {
    return true;
}

std::uint32_t SimulatedVelmarDriverProxy::driverMethod5E(std::uint32_t value, tStatus& status) {
    checkIndex(value, status);
    return 0;
}

std::uint64_t SimulatedVelmarDriverProxy::driverMethod41(std::uint32_t value, tStatus& status) {
    checkIndex(value, status);
    return 0;
}

// The u32 word stays as the caller set it.
void SimulatedVelmarDriverProxy::readFirmwareInfo(FirmwareInfo& info, tStatus&) {
    info.word0 = 0;
    info.firmwareRevision = 0;
    info.serialNumber = 0;
}

void SimulatedVelmarDriverProxy::driverMethod2D(BoardCapabilities& capabilities, tStatus&) {
    capabilities = simulatedBoard::capabilities(productCode_);
}

void SimulatedVelmarDriverProxy::driverMethod36(std::uint32_t instance, HWTraitsRecord& traits,
                                                tStatus& status, std::uint8_t) {
    checkIndex(instance, status);
    traits = simulatedBoard::generationTraits(productCode_, instance);
}

void SimulatedVelmarDriverProxy::driverMethod51(std::uint32_t value, std::uint32_t, Method51Words& first,
                                                Method51Words& second, std::uint64_t& third,
                                                tStatus& status) {
    checkIndex(value, status);
    first.word0 = 0;
    second.word0 = 0;
    third = 0;
}

void SimulatedVelmarDriverProxy::driverMethod5D(std::uint32_t value, Method5DRecord& record,
                                                tStatus& status) {
    checkIndex(value, status);
    record = simulatedBoard::method5DRecord();
}

// --- The engines' flags -------------------------------------------------------------------------------

void SimulatedVelmarDriverProxy::driverMethod04(tStatus&) {
    flags_.clearAll();
}

void SimulatedVelmarDriverProxy::driverMethod45(std::uint32_t value, tStatus& status) {
    if (checkIndex(value, status))
        flags_.set(Kind::kFrequencyListRunning, value);
}

void SimulatedVelmarDriverProxy::driverMethod46(std::uint32_t value, tStatus& status) {
    if (checkIndex(value, status))
        flags_.clear(Kind::kFrequencyListRunning, value);
}

// The frequency-list engine's done flag.
bool SimulatedVelmarDriverProxy::driverMethod4B(std::uint32_t value, tStatus& status) {
    checkIndex(value, status);
    return flags_.isClear(Kind::kFrequencyListRunning, value);
}

void SimulatedVelmarDriverProxy::driverMethod39(std::uint32_t value, tStatus& status) {
    if (checkIndex(value, status))
        flags_.set(Kind::kWaveformCommand, value);
}

void SimulatedVelmarDriverProxy::driverMethod3A(std::uint32_t value, tStatus& status) {
    if (checkIndex(value, status))
        flags_.clear(Kind::kWaveformCommand, value);
}

void SimulatedVelmarDriverProxy::driverMethod3B(std::uint32_t value, tStatus& status) {
    if (checkIndex(value, status))
        flags_.clear(Kind::kWaveformCommand, value);
}

void SimulatedVelmarDriverProxy::driverMethod3C(std::uint32_t value, bool& flag, tStatus& status) {
    checkIndex(value, status);
    flag = flags_.isClear(Kind::kWaveformCommand, value);
}

void SimulatedVelmarDriverProxy::driverMethod3F(std::uint32_t value, bool& flag, tStatus& status) {
    checkIndex(value, status);
    flag = true;
}

// --- Index check only; out-parameters untouched ------------------------------------------------------

void SimulatedVelmarDriverProxy::driverMethod1B(std::uint32_t channel, const AnalogFrontEndRecord&,
                                                tStatus& status) {
    checkIndex(channel, status);
}
void SimulatedVelmarDriverProxy::driverMethod1C(std::uint32_t channel, AnalogFrontEndRecord&,
                                                tStatus& status) {
    checkIndex(channel, status);
}
void SimulatedVelmarDriverProxy::driverMethod24(std::uint32_t instance, std::uint16_t, tStatus& status) {
    checkIndex(instance, status);
}
void SimulatedVelmarDriverProxy::driverMethod25(std::uint32_t instance,
                                                const qxvelmarkbdtypes::FpgaPathSelectSettings&,
                                                tStatus& status) {
    checkIndex(instance, status);
}
void SimulatedVelmarDriverProxy::driverMethod26(std::uint32_t value, const Method26Settings&,
                                                tStatus& status) {
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::writeNcoBuffer(std::uint32_t instance, const std::uint32_t*, std::uint32_t,
                                                tStatus& status) {
    checkIndex(instance, status);
}
void SimulatedVelmarDriverProxy::driverMethod28(std::uint32_t value, tStatus& status) {
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::driverMethod29(std::uint32_t value, tStatus& status) {
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::sendSoftwareTrigger(std::uint32_t value, std::uint32_t, tStatus& status) {
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::driverMethod2B(std::uint32_t instance,
                                                const qxvelmarkbdtypes::DigitalCorrectionSettings&,
                                                tStatus& status) {
    checkIndex(instance, status);
}
void SimulatedVelmarDriverProxy::driverMethod2C(std::uint32_t value, std::uint8_t, tStatus& status) {
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::prepareGenerationInstance(std::uint32_t instance, tStatus& status) {
    checkIndex(instance, status);
}
void SimulatedVelmarDriverProxy::driverMethod33(std::uint32_t instance, tStatus& status) {
    checkIndex(instance, status);
}
void SimulatedVelmarDriverProxy::driverMethod48(std::uint32_t instance, tStatus& status) {
    checkIndex(instance, status);
}
void SimulatedVelmarDriverProxy::startGenerationInstance(std::uint32_t instance, tStatus& status) {
    checkIndex(instance, status);
}
void SimulatedVelmarDriverProxy::stopGenerationInstance(std::uint32_t instance, tStatus& status) {
    checkIndex(instance, status);
}
void SimulatedVelmarDriverProxy::driverMethod4D(std::uint32_t value, std::uint32_t, std::uint32_t,
                                                tStatus& status) {
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::driverMethod4E(std::uint32_t value, tStatus& status) {
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::driverMethod4F(std::uint32_t value, tStatus& status) {
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::driverMethod50(std::uint32_t value, tStatus& status) {
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::driverMethod5C(std::uint32_t value, std::uint32_t, std::uint32_t,
                                                tStatus& status) {
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::driverMethod37(std::uint32_t instance, const GenerationSettingsBlock&,
                                                tStatus& status) {
    checkIndex(instance, status);
}
void SimulatedVelmarDriverProxy::driverMethod38(std::uint32_t value, tStatus& status, std::uint8_t) {
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::driverMethod3D(std::uint32_t value, bool&, tStatus& status) {
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::driverMethod3E(std::uint32_t instance, const TransferRequestBlock&,
                                                tStatus& status) {
    checkIndex(instance, status);
}
void SimulatedVelmarDriverProxy::driverMethod60(std::uint32_t value, tStatus& status) {
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::driverMethod40(std::uint32_t value, tStatus& status) {
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::driverMethod42(std::uint32_t value, const Method42Settings&,
                                                tStatus& status) {
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::driverMethod44(std::uint32_t value, std::uint64_t, std::uint32_t,
                                                std::uint32_t, tStatus& status) {
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::driverMethod47(std::uint32_t value, const Method47Settings&,
                                                tStatus& status) {
    checkIndex(value, status);
}

// --- Nothing to do; no index check, out-parameters untouched -----------------------------------------

void SimulatedVelmarDriverProxy::driverMethod03(tStatus&) {}
void SimulatedVelmarDriverProxy::driverMethod05(CalibrationInfo&, tStatus&) {}
void SimulatedVelmarDriverProxy::driverMethod06(const AbsoluteTime&, const char*, tStatus&) {}
void SimulatedVelmarDriverProxy::driverMethod07(const AbsoluteTime&, const char*, tStatus&) {}
void SimulatedVelmarDriverProxy::changeCalibrationPassword(const char*, const char*, tStatus&) {}
void SimulatedVelmarDriverProxy::writeSelfCalibrationData(const void*, std::uint32_t, const AbsoluteTime&,
                                                          double, tStatus&) {}
void SimulatedVelmarDriverProxy::writeExternalCalibrationData(const void*, std::uint32_t, const char*,
                                                              tStatus&) {}
void SimulatedVelmarDriverProxy::writeUserData(const void*, std::uint32_t, tStatus&) {}
void SimulatedVelmarDriverProxy::driverMethod15(const Method15Settings&, tStatus&) {}
void SimulatedVelmarDriverProxy::driverMethod16(tStatus&) {}
void SimulatedVelmarDriverProxy::driverMethod18(std::uint32_t, std::uint32_t, tStatus&) {}
void SimulatedVelmarDriverProxy::driverMethod19(std::uint32_t, void*, std::uint32_t, tStatus&) {}
void SimulatedVelmarDriverProxy::driverMethod1A(std::uint32_t, const void*, std::uint32_t, tStatus&) {}
void SimulatedVelmarDriverProxy::driverMethod1D(std::uint32_t, tStatus&) {}
void SimulatedVelmarDriverProxy::driverMethod1E(tStatus&) {}
void SimulatedVelmarDriverProxy::driverMethod1F(std::uint16_t, tStatus&) {}
void SimulatedVelmarDriverProxy::driverMethod20(std::uint16_t&, tStatus&) {}
void SimulatedVelmarDriverProxy::driverMethod21(const Method21Settings&, tStatus&) {}
void SimulatedVelmarDriverProxy::driverMethod22(Method21Settings&, tStatus&) {}
void SimulatedVelmarDriverProxy::driverMethod2E(tStatus&) {}
void SimulatedVelmarDriverProxy::driverMethod4C(tStatus&) {}
void SimulatedVelmarDriverProxy::driverMethod30(tStatus&) {}
void SimulatedVelmarDriverProxy::driverMethod31(tStatus&) {}
void SimulatedVelmarDriverProxy::driverMethod5B(std::uint32_t, const qxvelmarkbdtypes::TriggerSyncSettings&,
                                                tStatus&) {}
void SimulatedVelmarDriverProxy::driverMethod43(std::uint32_t, std::uint32_t, tStatus&) {}
void SimulatedVelmarDriverProxy::driverMethod53(std::uint32_t, Method53Settings&, tStatus&) {}
void SimulatedVelmarDriverProxy::driverMethod54(std::uint32_t, const Method53Settings&, tStatus&) {}
void SimulatedVelmarDriverProxy::driverMethod56(tStatus&) {}
void SimulatedVelmarDriverProxy::driverMethod58(tStatus&) {}
void SimulatedVelmarDriverProxy::driverMethod59(std::uint32_t, tStatus&) {}
void SimulatedVelmarDriverProxy::driverMethod5F(tStatus&) {}

}  // namespace qxVelmarQXFgenPlugin
