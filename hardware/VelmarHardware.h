#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hardware/RoCoResources.h"
#include "hardware/VelmarHardwareInterface.h"
#include "hardware/components/engine/EngineBoardContext.h"
#include "hardware/components/sync/SyncInterface.h"
#include "hardware/driverProxy/VelmarDriverProxyInterface.h"
#include "qxwgen/hwControl/ThrowingCall.h"

namespace qxVelmarQXFgenPlugin {

// What a board object may do; given by the factory that creates it.
enum HardwareAccessFlags : std::uint64_t {
    allowSelfCalibrationWrite = 1,
    allowExternalCalibrationWrite = 2,
    // formatNonvolatileMemory formats the nonvolatile memory; without it the call does nothing.
    allowNonvolatileFormat = 4,
    // The constructor issues driver method 0x59 per channel, and reset ends with invokeEnginesMethod48.
    generationSession = 8,
};

// The one object through which the driver reads and programs a board. It owns (shared) the kernel-driver
// proxy, the calibration store, the written and the current settings record, one engine of each kind the
// board supports, the sync engine, the routing resources and the FPGA session's guard. Engines are visited
// in the order arbitrary waveform, oscillator, fixed DAC, frequency list wherever a call fans out.
//
// Nothing in the destructor touches the hardware. No lock: one session uses the board at a time, under its
// lock; the kernel's reservations keep processes apart.
class VelmarHardware final : public VelmarHardwareInterface {
public:
    // Creates the supported engines on the current settings record and the sync engine; a generation
    // session then issues 0x59 for every channel. A failure destroys what was built and propagates.
    VelmarHardware(std::uint64_t accessFlags, std::shared_ptr<VelmarDriverProxyInterface> driverProxy,
                   std::shared_ptr<qxvelmarcaldata::VelmarCalData> calibrationStore,
                   const VelmarHardwareDeviceInfo& deviceInfo, std::shared_ptr<ChannelList> channels,
                   std::uint32_t fpgaSession, std::shared_ptr<void> fpgaSessionHolder,
                   std::shared_ptr<RoCoResources> routingResources);
    ~VelmarHardware() override;
    VelmarHardware(const VelmarHardware&) = delete;
    VelmarHardware& operator=(const VelmarHardware&) = delete;

    // The oscillator engine's master instance, else the arbitrary-waveform engine's; -52002 without both.
    std::uint32_t getMasterInstanceId();
    // The channel list the board and its engines share.
    const std::shared_ptr<ChannelList>& channelList() const { return channels_; }

    bool isDone() override;
    void runSelfTest() override;
    void finishSettingsUpdate() override;
    void resetDevice() override;
    void reset() override;
    void startGeneration() override;
    void abortGeneration() override;
    std::uint32_t readSelfCalibrationCounter() override;
    void openCalibrationSession() override;
    void closeCalibrationSession() override;
    void reloadSelfCalibrationData() override;
    void prepareEngines() override;
    void invokeEnginesMethod33() override;
    void invokeEnginesMethod48() override;
    void updateEngineMasters() override;
    void acquireWaveformWriteReservation(std::uint64_t timeoutMs) override;
    void releaseWaveformWrite() override;
    double readBoardTemperature() override;
    std::uint64_t getBoardChannelCount() override { return deviceInfo_.channelCount; }
    const VelmarHardwareDeviceInfo& getDeviceInfoRecord() override { return deviceInfo_; }
    void flushCalibrationData(const char* password) override;
    void formatNonvolatileMemory() override;
    void writeExternalCalibrationVerificationTime(const AbsoluteTime& time, const char* password) override;
    void writeExternalCalibrationDueDate(const AbsoluteTime& time, const char* password) override;
    void readCalibrationInfo(AbsoluteTime& out) override;
    void changeCalibrationPassword(const char* currentPassword, const char* newPassword) override;
    bool isSelfCalibrationAreaCorrupt() override;
    std::uint32_t getSelfCalibrationDataSize() override;
    std::uint32_t readSelfCalibrationData(void* buffer, std::uint32_t size) override;
    void writeSelfCalibrationData(const void* data, std::uint32_t size, const AbsoluteTime& time,
                                  double temperature) override;
    void readDriverMethod05Value(double& out) override;
    AbsoluteTime readDriverMethod05Record() override;
    bool isExternalCalibrationAreaCorrupt() override;
    std::uint32_t getExternalCalibrationDataSize() override;
    std::uint32_t readExternalCalibrationData(void* buffer, std::uint32_t size) override;
    void writeExternalCalibrationData(const void* data, std::uint32_t size, const char* password) override;
    bool isUserDataAreaCorrupt() override;
    std::uint32_t getUserDataSize() override;
    std::uint32_t readUserData(void* buffer, std::uint32_t size) override;
    void writeUserData(const void* data, std::uint32_t size) override;
    std::uint16_t readFirmwareInfo() override;
    void sendSoftwareTrigger(std::uint32_t trigger) override;
    std::uint32_t readMasterInstanceState() override;
    std::uint32_t readRegister(std::uint32_t address) override;
    void writeRegister(std::uint32_t address, std::uint32_t value) override;
    void readEeprom(std::uint32_t address, void* buffer, std::uint32_t size) override;
    void writeEeprom(std::uint32_t address, const void* data, std::uint32_t size) override;
    bool hasCapability1() override { return deviceInfo_.wfmEngineSupport != 0; }
    bool hasCapability2() override { return deviceInfo_.ncoEngineSupport != 0; }
    bool hasCapability3() override { return deviceInfo_.frequencyListEngineSupport != 0 && hasCapability2(); }
    bool hasCapability4() override { return deviceInfo_.fixedDacEngineSupport != 0; }
    bool hasCapability5() override { return deviceInfo_.featureFlagA != 0 && deviceInfo_.featureFlagB != 0; }
    std::string qualifyTerminalName(const std::string& terminal) const override;
    std::string buildInstanceTerminalName(std::uint32_t channel, const std::string& name) const override;
    DriverMethod5DValues readConnectorDelay(std::uint32_t instance) override;
    WfmGenerationEngineInterface& getWfmGenerationEngine() override;
    NcoGenerationEngineInterface& getNcoGenerationEngine() override;
    GenerationEngineInterface& getFixedDACGenerationEngine() override;
    FrequencyListGenerationEngineInterface& getFrequencyListGenerationEngine() override;
    SyncInterface& getSyncEngine() override;
    void applyAnalogConfiguration(const std::vector<std::unique_ptr<ChannelAnalogSettings>>& analog,
                                  const std::vector<std::unique_ptr<ChannelEngineSettings>>& engine) override;

    void applySettings(const HardwareSettings& settings) override;
    double readTemperature(std::uint32_t sensor) override;
    double readPowerReading(std::uint32_t value) override;
    void updateDriverMethod1D(const std::uint32_t& value) override;
    void readAnalogFrontEnd(std::uint32_t channel, AnalogFrontEndRecord& out) override;
    ChannelAnalogSettings& updateDriverMethod1B(std::uint32_t channel, bool outputEnabled) override;
    ChannelAnalogSettings& updateDriverMethod1B_2(std::uint32_t channel, bool afeFilterEnable) override;
    ChannelAnalogSettings& setAnalogFrontEnd(std::uint32_t channel, std::uint32_t gainPath,
                                             const qxvelmarkbdtypes::AfeGainSettings& gain) override;
    ChannelAnalogSettings& updateDriverMethod1B_3(std::uint32_t channel, std::uint16_t offset) override;
    void readVoltageReferenceDac(std::uint16_t& out) override;
    void updateDriverMethod1F(std::uint16_t value) override;
    void readReferenceClockRecord(Method21Settings& out) override;
    void writeReferenceClockRecord(const Method21Settings& in) override;
    void prepareReferenceClockWrite() override;
    void markSettingsUnverified() override;
    void updateDriverMethod21(std::uint32_t value) override;
    void updateDriverMethod22(std::uint16_t value) override;
    std::uint32_t readCalibrationAdc() override;
    void updateDriverMethod24(std::uint32_t instance, std::uint16_t value) override;
    ChannelEngineSettings& updateDriverMethod25(std::uint32_t instance, std::uint32_t pathSelect) override;
    ChannelEngineSettings& updateDriverMethod26(std::uint32_t instance, const NcoSettings& block) override;
    void resetNcoBuffer(std::uint32_t instance, const std::uint32_t* words, std::uint32_t count) override;
    void writeNcoBuffer(std::uint32_t instance, const std::uint32_t* words, std::uint32_t count) override;
    void startWithMethod28(std::uint32_t instance) override;
    void stopWithMethod29(std::uint32_t instance) override;
    void startGenerationInstance(std::uint32_t instance) override;
    void stopGenerationInstance(std::uint32_t instance) override;
    void computeDigitalCorrection(qxvelmarkbdtypes::DigitalCorrectionSettings& out, double gain,
                                  double offset) override;
    ChannelEngineSettings& updateDriverMethod2B(
        std::uint32_t instance, const qxvelmarkbdtypes::DigitalCorrectionSettings& correction) override;
    const HardwareSettings& getCurrentSettings() override { return currentSettings_; }
    void setDefaultCalibrationMap() override;
    qxvelmarcaldata::VelmarCalData& getCalibrationStore() override;

    // The on-the-fly attribute expert's view: the streaming space (capped at the largest int32) and
    // reset as the closing step of a settings update.
    std::int32_t getStreamingSpaceAvailable(const std::string& name) override;
    void completeSettingsUpdate() override { reset(); }

private:
    using InstanceMethod = void (VelmarDriverProxyInterface::*)(std::uint32_t, nQXAPALS100::tStatus&);

    // One driver call on a fresh platform status; a failure is raised right after it.
    template <typename Method, typename... Args>
    decltype(auto) call(Method method, Args&&... args) {
        return qxwgen::throwingCall([&](nQXAPALS100::tStatus& status) {
            return ((*driverProxy_).*method)(std::forward<Args>(args)..., status);
        });
    }
    // The existing engines in the fixed order.
    std::vector<GenerationEngineInterface*> engines() const;
    template <typename Visit>
    void forEachEngine(Visit visit) const {
        for (GenerationEngineInterface* engine : engines())
            visit(*engine);
    }
    void createEngines();
    bool allows(HardwareAccessFlags flag) const { return (accessFlags_ & flag) != 0; }
    // `method` for the instance under a guard that issues 0x33 when it fails, and also after it when
    // `undoAfterwards`.
    void callUndoingPreparation(std::uint32_t instance, InstanceMethod method, bool undoAfterwards);
    // A front-end field: read the record (0x1C), replace the field, write it (0x1B), then keep the value.
    template <typename RecordField, typename SettingsField, typename Value>
    ChannelAnalogSettings& updateFrontEnd(std::uint32_t channel,
                                          RecordField AnalogFrontEndRecord::*recordField,
                                          SettingsField ChannelAnalogSettings::*settingsField, Value value);
    // The reference-clock record: read (0x22), 0x2E, replace the field, write (0x21), 0x16.
    template <typename Field, typename Value>
    void updateReferenceClock(Field Method21Settings::*field, Value value);
    // After an instance's driver write: the change in the written record, 0x16, the change in the current
    // record, which is returned.
    template <typename Change>
    ChannelEngineSettings& keepInstanceChange(std::uint32_t instance, Change change);

    std::shared_ptr<void> fpgaSessionHolder_;
    std::uint64_t accessFlags_;
    std::shared_ptr<VelmarDriverProxyInterface> driverProxy_;
    std::shared_ptr<qxvelmarcaldata::VelmarCalData> calibrationStore_;
    VelmarHardwareDeviceInfo deviceInfo_;
    std::shared_ptr<ChannelList> channels_;
    HardwareSettings writtenSettings_;
    HardwareSettings currentSettings_;
    std::uint32_t fpgaSession_;
    std::shared_ptr<WfmGenerationEngineInterface> wfmEngine_;
    std::shared_ptr<NcoGenerationEngineInterface> ncoEngine_;
    std::shared_ptr<GenerationEngineInterface> fixedDacEngine_;
    std::shared_ptr<FrequencyListGenerationEngineInterface> frequencyListEngine_;
    std::shared_ptr<RoCoResources> routingResources_;
    std::shared_ptr<SyncInterface> syncEngine_;
};

}  // namespace qxVelmarQXFgenPlugin
