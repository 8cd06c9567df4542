#pragma once

#include <cstdint>
#include <optional>

#include "foundation/qxapal/tDeviceInterfaceProxy.h"
#include "foundation/qxapal/tStatus.h"
#include "foundation/qxerr/SourceLocation.h"
#include "hardware/driverProxy/BoardCapabilities.h"
#include "hardware/driverProxy/KernelSettingRecords.h"
#include "hardware/driverProxy/VelmarDriverRecords.h"
#include "hardware/driverProxy/tArmCommandGroup.h"
#include "hardware/driverProxy/tRoutingCommandGroup.h"

namespace qxVelmarQXFgenPlugin {

// The typed client of a board's kernel driver: one method per kernel-driver method of the board's group
// (command type 0x01, numbers 0x01 to 0x60), plus the arm and routing groups. Each method packs its
// parameters into the method's input block, issues exactly one ioctl through the device file, copies the
// output block into its outputs and result and folds the kernel's status into the caller's (the frame of
// callKernelMethod). Methods take and answer the kernel's wire values: seconds, tenths of a degree,
// password hashes and ratio parts are converted by VelmarDriverProxy. No method throws or allocates.
//
// Threads: methods on an open proxy may run from several threads (independent ioctls on one descriptor);
// opening, closing and destruction must not overlap a call. Instantiate as atut::ProxyHelper<...>.
class tInterfaceProxy_velmar : public nQXAPAL000::tDeviceInterfaceProxy,
                               public tArmCommandGroup,
                               public tRoutingCommandGroup {
public:
    using tStatus = nQXAPALS100::tStatus;

    void readTemperature(std::uint32_t value, std::int32_t& numerator, std::int32_t& denominator,
                         tStatus& status);
    void driverMethod02(std::uint32_t value, std::int32_t& numerator, std::int32_t& denominator,
                        tStatus& status);
    void driverMethod03(tStatus& status);
    void driverMethod04(tStatus& status);
    void driverMethod05(Method05Record& record, tStatus& status);
    void driverMethod06(std::int64_t seconds, std::uint32_t passwordHash, tStatus& status);
    void driverMethod07(std::int64_t seconds, std::uint32_t passwordHash, tStatus& status);
    void changeCalibrationPassword(std::uint32_t currentPasswordHash, std::uint32_t newPasswordHash,
                                   tStatus& status);
    bool driverMethod09(tStatus& status);
    std::uint32_t getSelfCalibrationDataSize(tStatus& status);
    std::uint32_t readSelfCalibrationData(void* buffer, std::uint32_t size, tStatus& status);
    void writeSelfCalibrationData(const void* data, std::uint32_t size, std::int64_t seconds,
                                  std::int32_t temperatureTenths, tStatus& status);
    bool driverMethod0D(tStatus& status);
    std::uint32_t getExternalCalibrationDataSize(tStatus& status);
    std::uint32_t readExternalCalibrationData(void* buffer, std::uint32_t size, tStatus& status);
    void writeExternalCalibrationData(const void* data, std::uint32_t size, std::uint32_t passwordHash,
                                      tStatus& status);
    bool driverMethod11(tStatus& status);
    std::uint32_t getUserDataSize(tStatus& status);
    std::uint32_t readUserData(void* buffer, std::uint32_t size, tStatus& status);
    void writeUserData(const void* data, std::uint32_t size, tStatus& status);
    void driverMethod15(const Method15Settings& settings, tStatus& status);
    void driverMethod16(tStatus& status);
    std::uint32_t driverMethod17(std::uint32_t value, tStatus& status);
    void driverMethod18(std::uint32_t value, std::uint32_t value2, tStatus& status);
    void driverMethod19(std::uint32_t value, void* buffer, std::uint32_t size, tStatus& status);
    void driverMethod1A(std::uint32_t value, const void* data, std::uint32_t size, tStatus& status);
    void driverMethod1B(std::uint32_t channel, const AnalogFrontEndRecord& settings, tStatus& status);
    void driverMethod1C(std::uint32_t channel, AnalogFrontEndRecord& settings, tStatus& status);
    void driverMethod1D(std::uint32_t value, tStatus& status);
    void driverMethod1E(tStatus& status);
    void driverMethod1F(std::uint16_t value, tStatus& status);
    void driverMethod20(std::uint16_t& value, tStatus& status);
    void driverMethod21(const Method21Settings& settings, tStatus& status);
    void driverMethod22(Method21Settings& settings, tStatus& status);
    std::uint32_t driverMethod23(tStatus& status);
    void driverMethod24(std::uint32_t instance, std::uint16_t value, tStatus& status);
    void driverMethod25(std::uint32_t instance, const qxvelmarkbdtypes::FpgaPathSelectSettings& settings,
                        tStatus& status);
    void driverMethod26(std::uint32_t value, const Method26Settings& settings, tStatus& status);
    void writeNcoBuffer(std::uint32_t instance, const std::uint32_t* words, std::uint32_t count,
                        tStatus& status);
    void driverMethod28(std::uint32_t value, tStatus& status);
    void driverMethod29(std::uint32_t value, tStatus& status);
    void sendSoftwareTrigger(std::uint32_t value, std::uint32_t value2, tStatus& status);
    void driverMethod2B(std::uint32_t instance, const qxvelmarkbdtypes::DigitalCorrectionSettings& settings,
                        tStatus& status);
    void driverMethod2C(std::uint32_t value, std::uint8_t flag, tStatus& status);
    // The caller's record keeps what it held when nothing is delivered.
    void driverMethod2D(BoardCapabilities& capabilities, tStatus& status);
    void driverMethod2E(tStatus& status);
    std::uint32_t driverMethod2F(tStatus& status);
    void driverMethod30(tStatus& status);
    void driverMethod31(tStatus& status);
    void prepareGenerationInstance(std::uint32_t instance, tStatus& status);
    void driverMethod33(std::uint32_t instance, tStatus& status);
    void startGenerationInstance(std::uint32_t instance, tStatus& status);
    void stopGenerationInstance(std::uint32_t instance, tStatus& status);
    // The status stands before the flag, as in the kernel's block.
    void driverMethod36(std::uint32_t instance, HWTraitsRecord& traits, tStatus& status,
                        std::uint8_t refresh);
    void driverMethod37(std::uint32_t instance, const GenerationSettingsBlock& settings, tStatus& status);
    void driverMethod38(std::uint32_t value, tStatus& status, std::uint8_t flag);
    void driverMethod39(std::uint32_t value, tStatus& status);
    void driverMethod3A(std::uint32_t value, tStatus& status);
    void driverMethod3B(std::uint32_t value, tStatus& status);
    void driverMethod3C(std::uint32_t value, bool& flag, tStatus& status);
    void driverMethod3D(std::uint32_t value, bool& flag, tStatus& status);
    void driverMethod3E(std::uint32_t instance, const TransferRequestBlock& request, tStatus& status);
    void driverMethod3F(std::uint32_t value, bool& flag, tStatus& status);
    void driverMethod40(std::uint32_t value, tStatus& status);
    std::uint64_t driverMethod41(std::uint32_t value, tStatus& status);
    void driverMethod42(std::uint32_t value, const Method42Settings& settings, tStatus& status);
    void driverMethod43(std::uint32_t value, std::uint32_t value2, tStatus& status);
    void driverMethod44(std::uint32_t value, std::uint64_t value2, std::uint32_t value3, std::uint32_t value4,
                        tStatus& status);
    void driverMethod45(std::uint32_t value, tStatus& status);
    void driverMethod46(std::uint32_t value, tStatus& status);
    void driverMethod47(std::uint32_t value, const Method47Settings& settings, tStatus& status);
    void driverMethod48(std::uint32_t instance, tStatus& status);
    void driverMethod49(tStatus& status);
    void driverMethod4A(tStatus& status);
    bool driverMethod4B(std::uint32_t value, tStatus& status);
    void driverMethod4C(tStatus& status);
    void driverMethod4D(std::uint32_t value, std::uint32_t value2, std::uint32_t value3, tStatus& status);
    void driverMethod4E(std::uint32_t value, tStatus& status);
    void driverMethod4F(std::uint32_t value, tStatus& status);
    void driverMethod50(std::uint32_t value, tStatus& status);
    void driverMethod51(std::uint32_t value, std::uint32_t value2, Method51Words& first,
                        Method51Words& second, std::uint64_t& third, tStatus& status);
    std::uint32_t driverMethod52(std::uint32_t value, tStatus& status);
    void driverMethod53(std::uint32_t value, Method53Settings& settings, tStatus& status);
    void driverMethod54(std::uint32_t value, const Method53Settings& settings, tStatus& status);
    bool tryReserveFpgaDownload(tStatus& status);
    void driverMethod56(tStatus& status);
    bool tryReserveWaveformWrite(tStatus& status);
    void driverMethod58(tStatus& status);
    void driverMethod59(std::uint32_t value, tStatus& status);
    void readFirmwareInfo(FirmwareInfo& info, tStatus& status);
    void driverMethod5B(std::uint32_t index, const qxvelmarkbdtypes::TriggerSyncSettings& settings,
                        tStatus& status);
    void driverMethod5C(std::uint32_t value, std::uint32_t value2, std::uint32_t value3, tStatus& status);
    void driverMethod5D(std::uint32_t value, Method5DRecord& record, tStatus& status);
    std::uint32_t driverMethod5E(std::uint32_t value, tStatus& status);
    void driverMethod5F(tStatus& status);
    void driverMethod60(std::uint32_t value, tStatus& status);

private:
    using Where = qxerr::SourceLocation;

    void sendStatusOnly(std::uint8_t method, tStatus& status, const Where& where = Where::current());
    void sendValue(std::uint8_t method, std::uint32_t value, tStatus& status,
                   const Where& where = Where::current());
    void sendTwoValues(std::uint8_t method, std::uint32_t value, std::uint32_t value2, tStatus& status,
                       const Where& where = Where::current());
    void sendThreeValues(std::uint8_t method, std::uint32_t value, std::uint32_t value2, std::uint32_t value3,
                         tStatus& status, const Where& where = Where::current());
    void sendTimeAndPassword(std::uint8_t method, std::int64_t seconds, std::uint32_t passwordHash,
                             tStatus& status, const Where& where = Where::current());
    void readRatio(std::uint8_t method, std::uint32_t value, std::int32_t& numerator,
                   std::int32_t& denominator, tStatus& status, const Where& where = Where::current());
    std::uint32_t readU32(std::uint8_t method, tStatus& status, const Where& where = Where::current());
    std::uint32_t readU32ForValue(std::uint8_t method, std::uint32_t value, tStatus& status,
                                  const Where& where = Where::current());
    bool readFlag(std::uint8_t method, tStatus& status, const Where& where = Where::current());
    // Empty when nothing was delivered.
    std::optional<bool> readFlagForValue(std::uint8_t method, std::uint32_t value, tStatus& status,
                                         const Where& where = Where::current());
    std::uint32_t readIntoBuffer(std::uint8_t method, void* buffer, std::uint32_t size, tStatus& status,
                                 const Where& where = Where::current());
    void sendValueAndBuffer(std::uint8_t method, std::uint32_t value, const void* buffer, std::uint32_t size,
                            tStatus& status, const Where& where = Where::current());
};

}  // namespace qxVelmarQXFgenPlugin
