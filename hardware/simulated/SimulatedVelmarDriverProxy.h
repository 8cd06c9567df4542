#pragma once

#include <cstdint>
#include <memory>

#include "foundation/qxerr/SourceLocation.h"
#include "hardware/driverProxy/VelmarDriverProxyInterface.h"
#include "hardware/simulated/SimulatedEngineFlags.h"

namespace qxVelmarQXFgenPlugin {

// The kernel-driver proxy of a simulated board: no device file and no kernel driver; every operation
// answers at once. Most do nothing, some answer fixed values, the capability and memory-geometry records
// are those of the simulated product code, and two per-channel flag sets let the engines see their own
// start and stop. It never looks at the caller's status before acting.
//
// Operations addressed to a channel or generation instance check it against the channel count: an index
// at or above it merges -52006 into the caller's status (an error already there stays) and changes no
// flag. Any product code is accepted (codes outside the model range answer like a two-channel ZEDo-6634).
//
// Threads: no lock; one board object owns it and calls it under its session's lock.
class SimulatedVelmarDriverProxy final : public VelmarDriverProxyInterface {
public:
    explicit SimulatedVelmarDriverProxy(std::uint32_t productCode);

    static std::shared_ptr<VelmarDriverProxyInterface> create(std::uint32_t productCode);

    std::uint32_t productCode() const { return productCode_; }
    std::uint32_t channelCount() const { return channelCount_; }

    double readTemperature(std::uint32_t value, tStatus& status) override;
    double driverMethod02(std::uint32_t value, tStatus& status) override;
    void driverMethod03(tStatus& status) override;
    void driverMethod04(tStatus& status) override;
    void driverMethod05(CalibrationInfo& info, tStatus& status) override;
    void driverMethod06(const AbsoluteTime& time, const char* password, tStatus& status) override;
    void driverMethod07(const AbsoluteTime& time, const char* password, tStatus& status) override;
    void changeCalibrationPassword(const char* currentPassword, const char* newPassword,
                                   tStatus& status) override;
    bool driverMethod09(tStatus& status) override;
    std::uint32_t getSelfCalibrationDataSize(tStatus& status) override;
    std::uint32_t readSelfCalibrationData(void* buffer, std::uint32_t size, tStatus& status) override;
    void writeSelfCalibrationData(const void* data, std::uint32_t size, const AbsoluteTime& time,
                                  double temperature, tStatus& status) override;
    bool driverMethod0D(tStatus& status) override;
    std::uint32_t getExternalCalibrationDataSize(tStatus& status) override;
    std::uint32_t readExternalCalibrationData(void* buffer, std::uint32_t size, tStatus& status) override;
    void writeExternalCalibrationData(const void* data, std::uint32_t size, const char* password,
                                      tStatus& status) override;
    bool driverMethod11(tStatus& status) override;
    std::uint32_t getUserDataSize(tStatus& status) override;
    std::uint32_t readUserData(void* buffer, std::uint32_t size, tStatus& status) override;
    void writeUserData(const void* data, std::uint32_t size, tStatus& status) override;
    void driverMethod15(const Method15Settings& settings, tStatus& status) override;
    void driverMethod16(tStatus& status) override;
    std::uint32_t driverMethod17(std::uint32_t value, tStatus& status) override;
    void driverMethod18(std::uint32_t value, std::uint32_t value2, tStatus& status) override;
    void driverMethod19(std::uint32_t value, void* buffer, std::uint32_t size, tStatus& status) override;
    void driverMethod1A(std::uint32_t value, const void* data, std::uint32_t size, tStatus& status) override;
    void driverMethod1B(std::uint32_t channel, const AnalogFrontEndRecord& settings,
                        tStatus& status) override;
    void driverMethod1C(std::uint32_t channel, AnalogFrontEndRecord& settings, tStatus& status) override;
    void driverMethod1D(std::uint32_t value, tStatus& status) override;
    void driverMethod1E(tStatus& status) override;
    void driverMethod1F(std::uint16_t value, tStatus& status) override;
    void driverMethod20(std::uint16_t& value, tStatus& status) override;
    void driverMethod21(const Method21Settings& settings, tStatus& status) override;
    void driverMethod22(Method21Settings& settings, tStatus& status) override;
    std::uint32_t driverMethod23(tStatus& status) override;
    void driverMethod24(std::uint32_t instance, std::uint16_t value, tStatus& status) override;
    void driverMethod25(std::uint32_t instance, const qxvelmarkbdtypes::FpgaPathSelectSettings& settings,
                        tStatus& status) override;
    void driverMethod26(std::uint32_t value, const Method26Settings& settings, tStatus& status) override;
    void writeNcoBuffer(std::uint32_t instance, const std::uint32_t* words, std::uint32_t count,
                        tStatus& status) override;
    void driverMethod28(std::uint32_t value, tStatus& status) override;
    void driverMethod29(std::uint32_t value, tStatus& status) override;
    void sendSoftwareTrigger(std::uint32_t value, std::uint32_t value2, tStatus& status) override;
    std::uint32_t driverMethod5E(std::uint32_t value, tStatus& status) override;
    void driverMethod2B(std::uint32_t instance, const qxvelmarkbdtypes::DigitalCorrectionSettings& settings,
                        tStatus& status) override;
    void driverMethod2C(std::uint32_t value, std::uint8_t flag, tStatus& status) override;
    void driverMethod2D(BoardCapabilities& capabilities, tStatus& status) override;
    void driverMethod2E(tStatus& status) override;
    void driverMethod4C(tStatus& status) override;
    std::uint32_t driverMethod2F(tStatus& status) override;
    void driverMethod30(tStatus& status) override;
    void driverMethod31(tStatus& status) override;
    void prepareGenerationInstance(std::uint32_t instance, tStatus& status) override;
    void driverMethod33(std::uint32_t instance, tStatus& status) override;
    void driverMethod48(std::uint32_t instance, tStatus& status) override;
    void startGenerationInstance(std::uint32_t instance, tStatus& status) override;
    void stopGenerationInstance(std::uint32_t instance, tStatus& status) override;
    bool driverMethod4B(std::uint32_t value, tStatus& status) override;
    void driverMethod5B(std::uint32_t index, const qxvelmarkbdtypes::TriggerSyncSettings& settings,
                        tStatus& status) override;
    void driverMethod4D(std::uint32_t value, std::uint32_t value2, std::uint32_t value3,
                        tStatus& status) override;
    void driverMethod4E(std::uint32_t value, tStatus& status) override;
    void driverMethod4F(std::uint32_t value, tStatus& status) override;
    void driverMethod50(std::uint32_t value, tStatus& status) override;
    void driverMethod51(std::uint32_t value, std::uint32_t value2, Method51Words& first,
                        Method51Words& second, std::uint64_t& third, tStatus& status) override;
    void driverMethod5C(std::uint32_t value, std::uint32_t value2, std::uint32_t value3,
                        tStatus& status) override;
    void driverMethod36(std::uint32_t instance, HWTraitsRecord& traits, tStatus& status,
                        std::uint8_t refresh) override;
    void driverMethod37(std::uint32_t instance, const GenerationSettingsBlock& settings,
                        tStatus& status) override;
    void driverMethod38(std::uint32_t value, tStatus& status, std::uint8_t flag) override;
    void driverMethod39(std::uint32_t value, tStatus& status) override;
    void driverMethod3A(std::uint32_t value, tStatus& status) override;
    void driverMethod3B(std::uint32_t value, tStatus& status) override;
    void driverMethod3C(std::uint32_t value, bool& flag, tStatus& status) override;
    void driverMethod3D(std::uint32_t value, bool& flag, tStatus& status) override;
    void driverMethod3E(std::uint32_t instance, const TransferRequestBlock& request,
                        tStatus& status) override;
    void driverMethod3F(std::uint32_t value, bool& flag, tStatus& status) override;
    void driverMethod60(std::uint32_t value, tStatus& status) override;
    void driverMethod40(std::uint32_t value, tStatus& status) override;
    std::uint64_t driverMethod41(std::uint32_t value, tStatus& status) override;
    void driverMethod42(std::uint32_t value, const Method42Settings& settings, tStatus& status) override;
    void driverMethod43(std::uint32_t value, std::uint32_t value2, tStatus& status) override;
    void driverMethod44(std::uint32_t value, std::uint64_t value2, std::uint32_t value3, std::uint32_t value4,
                        tStatus& status) override;
    void driverMethod45(std::uint32_t value, tStatus& status) override;
    void driverMethod46(std::uint32_t value, tStatus& status) override;
    void driverMethod47(std::uint32_t value, const Method47Settings& settings, tStatus& status) override;
    std::uint32_t driverMethod52(std::uint32_t value, tStatus& status) override;
    void driverMethod53(std::uint32_t value, Method53Settings& settings, tStatus& status) override;
    void driverMethod54(std::uint32_t value, const Method53Settings& settings, tStatus& status) override;
    bool tryReserveFpgaDownload(tStatus& status) override;
    void driverMethod56(tStatus& status) override;
    bool tryReserveWaveformWrite(tStatus& status) override;
    void driverMethod58(tStatus& status) override;
    void driverMethod59(std::uint32_t value, tStatus& status) override;
    void readFirmwareInfo(FirmwareInfo& info, tStatus& status) override;
    void driverMethod5D(std::uint32_t value, Method5DRecord& record, tStatus& status) override;
    void driverMethod5F(tStatus& status) override;

private:
    // Answers whether the index names a channel; merges -52006 with `where` when it does not.
    bool checkIndex(std::uint32_t index, tStatus& status,
                    const qxerr::SourceLocation& where = qxerr::SourceLocation::current()) const;

    std::uint32_t productCode_;
    std::uint32_t channelCount_;
    SimulatedEngineFlags flags_;
};

}  // namespace qxVelmarQXFgenPlugin
