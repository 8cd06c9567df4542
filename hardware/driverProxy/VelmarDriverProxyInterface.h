#pragma once

#include <cstdint>

#include "foundation/qxapal/tStatus.h"
#include "foundation/qxtime/AbsoluteTime.h"
#include "hardware/driverProxy/BoardCapabilities.h"
#include "hardware/driverProxy/CalibrationInfo.h"
#include "hardware/driverProxy/KernelSettingRecords.h"
#include "hardware/driverProxy/VelmarDriverRecords.h"

namespace qxVelmarQXFgenPlugin {

// What all code reaches a board's kernel driver through: one operation per kernel-driver method, in the
// kernel's slot order. A real board has VelmarDriverProxy, a simulated one SimulatedVelmarDriverProxy.
//
// Every operation takes the caller's platform status last (0x36 and 0x38: followed by a flag) and never
// throws: failures are merged into the status by its precedence rule, and the caller raises it after
// the call. Holders share a proxy through std::shared_ptr; which threads may call is the
// implementation's to say.
class VelmarDriverProxyInterface {
public:
    using tStatus = nQXAPALS100::tStatus;

    virtual ~VelmarDriverProxyInterface() = default;

    virtual double readTemperature(std::uint32_t value, tStatus& status) = 0;
    virtual double driverMethod02(std::uint32_t value, tStatus& status) = 0;
    virtual void driverMethod03(tStatus& status) = 0;
    virtual void driverMethod04(tStatus& status) = 0;
    virtual void driverMethod05(CalibrationInfo& info, tStatus& status) = 0;
    // Passwords travel only as their CityHash32; a null password is -52005 without a request.
    virtual void driverMethod06(const AbsoluteTime& time, const char* password, tStatus& status) = 0;
    virtual void driverMethod07(const AbsoluteTime& time, const char* password, tStatus& status) = 0;
    virtual void changeCalibrationPassword(const char* currentPassword, const char* newPassword,
                                           tStatus& status) = 0;
    virtual bool driverMethod09(tStatus& status) = 0;
    virtual std::uint32_t getSelfCalibrationDataSize(tStatus& status) = 0;
    virtual std::uint32_t readSelfCalibrationData(void* buffer, std::uint32_t size, tStatus& status) = 0;
    // The time travels in rounded whole seconds, the temperature in tenths truncated toward zero.
    virtual void writeSelfCalibrationData(const void* data, std::uint32_t size, const AbsoluteTime& time,
                                          double temperature, tStatus& status) = 0;
    virtual bool driverMethod0D(tStatus& status) = 0;
    virtual std::uint32_t getExternalCalibrationDataSize(tStatus& status) = 0;
    virtual std::uint32_t readExternalCalibrationData(void* buffer, std::uint32_t size, tStatus& status) = 0;
    virtual void writeExternalCalibrationData(const void* data, std::uint32_t size, const char* password,
                                              tStatus& status) = 0;
    virtual bool driverMethod11(tStatus& status) = 0;
    virtual std::uint32_t getUserDataSize(tStatus& status) = 0;
    virtual std::uint32_t readUserData(void* buffer, std::uint32_t size, tStatus& status) = 0;
    virtual void writeUserData(const void* data, std::uint32_t size, tStatus& status) = 0;
    virtual void driverMethod15(const Method15Settings& settings, tStatus& status) = 0;
    virtual void driverMethod16(tStatus& status) = 0;
    virtual std::uint32_t driverMethod17(std::uint32_t value, tStatus& status) = 0;
    virtual void driverMethod18(std::uint32_t value, std::uint32_t value2, tStatus& status) = 0;
    virtual void driverMethod19(std::uint32_t value, void* buffer, std::uint32_t size, tStatus& status) = 0;
    virtual void driverMethod1A(std::uint32_t value, const void* data, std::uint32_t size,
                                tStatus& status) = 0;
    virtual void driverMethod1B(std::uint32_t channel, const AnalogFrontEndRecord& settings,
                                tStatus& status) = 0;
    virtual void driverMethod1C(std::uint32_t channel, AnalogFrontEndRecord& settings, tStatus& status) = 0;
    virtual void driverMethod1D(std::uint32_t value, tStatus& status) = 0;
    virtual void driverMethod1E(tStatus& status) = 0;
    virtual void driverMethod1F(std::uint16_t value, tStatus& status) = 0;
    virtual void driverMethod20(std::uint16_t& value, tStatus& status) = 0;
    virtual void driverMethod21(const Method21Settings& settings, tStatus& status) = 0;
    virtual void driverMethod22(Method21Settings& settings, tStatus& status) = 0;
    virtual std::uint32_t driverMethod23(tStatus& status) = 0;
    virtual void driverMethod24(std::uint32_t instance, std::uint16_t value, tStatus& status) = 0;
    virtual void driverMethod25(std::uint32_t instance,
                                const qxvelmarkbdtypes::FpgaPathSelectSettings& settings,
                                tStatus& status) = 0;
    virtual void driverMethod26(std::uint32_t value, const Method26Settings& settings, tStatus& status) = 0;
    virtual void writeNcoBuffer(std::uint32_t instance, const std::uint32_t* words, std::uint32_t count,
                                tStatus& status) = 0;
    virtual void driverMethod28(std::uint32_t value, tStatus& status) = 0;
    virtual void driverMethod29(std::uint32_t value, tStatus& status) = 0;
    virtual void sendSoftwareTrigger(std::uint32_t value, std::uint32_t value2, tStatus& status) = 0;
    virtual std::uint32_t driverMethod5E(std::uint32_t value, tStatus& status) = 0;
    virtual void driverMethod2B(std::uint32_t instance,
                                const qxvelmarkbdtypes::DigitalCorrectionSettings& settings,
                                tStatus& status) = 0;
    virtual void driverMethod2C(std::uint32_t value, std::uint8_t flag, tStatus& status) = 0;
    virtual void driverMethod2D(BoardCapabilities& capabilities, tStatus& status) = 0;
    virtual void driverMethod2E(tStatus& status) = 0;
    virtual void driverMethod4C(tStatus& status) = 0;
    virtual std::uint32_t driverMethod2F(tStatus& status) = 0;
    virtual void driverMethod30(tStatus& status) = 0;
    virtual void driverMethod31(tStatus& status) = 0;
    virtual void prepareGenerationInstance(std::uint32_t instance, tStatus& status) = 0;
    virtual void driverMethod33(std::uint32_t instance, tStatus& status) = 0;
    virtual void driverMethod48(std::uint32_t instance, tStatus& status) = 0;
    virtual void startGenerationInstance(std::uint32_t instance, tStatus& status) = 0;
    virtual void stopGenerationInstance(std::uint32_t instance, tStatus& status) = 0;
    virtual bool driverMethod4B(std::uint32_t value, tStatus& status) = 0;
    virtual void driverMethod5B(std::uint32_t index, const qxvelmarkbdtypes::TriggerSyncSettings& settings,
                                tStatus& status) = 0;
    virtual void driverMethod4D(std::uint32_t value, std::uint32_t value2, std::uint32_t value3,
                                tStatus& status) = 0;
    virtual void driverMethod4E(std::uint32_t value, tStatus& status) = 0;
    virtual void driverMethod4F(std::uint32_t value, tStatus& status) = 0;
    virtual void driverMethod50(std::uint32_t value, tStatus& status) = 0;
    virtual void driverMethod51(std::uint32_t value, std::uint32_t value2, Method51Words& first,
                                Method51Words& second, std::uint64_t& third, tStatus& status) = 0;
    virtual void driverMethod5C(std::uint32_t value, std::uint32_t value2, std::uint32_t value3,
                                tStatus& status) = 0;
    // The status stands before the flag.
    virtual void driverMethod36(std::uint32_t instance, HWTraitsRecord& traits, tStatus& status,
                                std::uint8_t refresh) = 0;
    virtual void driverMethod37(std::uint32_t instance, const GenerationSettingsBlock& settings,
                                tStatus& status) = 0;
    virtual void driverMethod38(std::uint32_t value, tStatus& status, std::uint8_t flag) = 0;
    virtual void driverMethod39(std::uint32_t value, tStatus& status) = 0;
    virtual void driverMethod3A(std::uint32_t value, tStatus& status) = 0;
    virtual void driverMethod3B(std::uint32_t value, tStatus& status) = 0;
    virtual void driverMethod3C(std::uint32_t value, bool& flag, tStatus& status) = 0;
    virtual void driverMethod3D(std::uint32_t value, bool& flag, tStatus& status) = 0;
    virtual void driverMethod3E(std::uint32_t instance, const TransferRequestBlock& request,
                                tStatus& status) = 0;
    virtual void driverMethod3F(std::uint32_t value, bool& flag, tStatus& status) = 0;
    virtual void driverMethod60(std::uint32_t value, tStatus& status) = 0;
    virtual void driverMethod40(std::uint32_t value, tStatus& status) = 0;
    virtual std::uint64_t driverMethod41(std::uint32_t value, tStatus& status) = 0;
    virtual void driverMethod42(std::uint32_t value, const Method42Settings& settings, tStatus& status) = 0;
    virtual void driverMethod43(std::uint32_t value, std::uint32_t value2, tStatus& status) = 0;
    virtual void driverMethod44(std::uint32_t value, std::uint64_t value2, std::uint32_t value3,
                                std::uint32_t value4, tStatus& status) = 0;
    virtual void driverMethod45(std::uint32_t value, tStatus& status) = 0;
    virtual void driverMethod46(std::uint32_t value, tStatus& status) = 0;
    virtual void driverMethod47(std::uint32_t value, const Method47Settings& settings, tStatus& status) = 0;
    virtual std::uint32_t driverMethod52(std::uint32_t value, tStatus& status) = 0;
    virtual void driverMethod53(std::uint32_t value, Method53Settings& settings, tStatus& status) = 0;
    virtual void driverMethod54(std::uint32_t value, const Method53Settings& settings, tStatus& status) = 0;
    virtual bool tryReserveFpgaDownload(tStatus& status) = 0;
    virtual void driverMethod56(tStatus& status) = 0;
    virtual bool tryReserveWaveformWrite(tStatus& status) = 0;
    virtual void driverMethod58(tStatus& status) = 0;
    virtual void driverMethod59(std::uint32_t value, tStatus& status) = 0;
    virtual void readFirmwareInfo(FirmwareInfo& info, tStatus& status) = 0;
    virtual void driverMethod5D(std::uint32_t value, Method5DRecord& record, tStatus& status) = 0;
    virtual void driverMethod5F(tStatus& status) = 0;
};

}  // namespace qxVelmarQXFgenPlugin
