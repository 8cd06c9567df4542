#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/qxtime/AbsoluteTime.h"
#include "frameworks/amiss/sessionState/HardwareIsDoneInterface.h"
#include "hardware/VelmarHardwareDeviceInfo.h"
#include "hardware/components/engine/FrequencyListGenerationEngineInterface.h"
#include "hardware/components/engine/GenerationEngineInterface.h"
#include "hardware/components/engine/WfmGenerationEngineInterface.h"
#include "hardware/settings/ChannelAnalogSettings.h"
#include "hardware/settings/ChannelEngineSettings.h"

namespace qxVelmarQXFgenPlugin {

class SyncInterface;

// What driver method 0x5D reads for one engine instance: two words and a fixed-point value, given both as
// its raw bits and as a double.
struct DriverMethod5DValues {
    std::uint32_t value = 0;
    std::uint32_t value2 = 0;
    std::uint64_t fixedPointBits = 0;
    double fixedPointValue = 0.0;
};

// The board object as the driver session, the device expert, the builders and the calibration code see it:
// generation control, reservations, nonvolatile data, identity and capabilities, terminal names and the
// engines. VelmarHardwareInterface adds the settings and single-value updates.
//
// Every operation that reaches the kernel driver raises its failure as qxerr::Exception; an engine, sync
// engine or calibration store the board does not have raises -52002. The board takes no lock: one session
// uses it at a time, under that session's lock.
class HardwareInterface : public amiss::HardwareIsDoneInterface {
public:
    bool isHardwareDone() final { return isDone(); }

    // Every engine the board has is done (true without engines).
    virtual bool isDone() = 0;
    virtual void runSelfTest() = 0;
    virtual void finishSettingsUpdate() = 0;
    // Reloads the FPGA personality under the download reservation and resets the board's routing.
    virtual void resetDevice() = 0;
    // Programs the changed routes, prepares the engines and makes the written settings the current ones.
    virtual void reset() = 0;
    virtual void startGeneration() = 0;
    virtual void abortGeneration() = 0;
    virtual std::uint32_t readSelfCalibrationCounter() = 0;
    virtual void openCalibrationSession() = 0;
    virtual void closeCalibrationSession() = 0;
    virtual void reloadSelfCalibrationData() = 0;
    virtual void prepareEngines() = 0;
    virtual void invokeEnginesMethod33() = 0;
    virtual void invokeEnginesMethod48() = 0;
    virtual void updateEngineMasters() = 0;
    // Raises 0xBFFA9084 when the kernel has not granted the reservation by the deadline.
    virtual void acquireWaveformWriteReservation(std::uint64_t timeoutMs) = 0;
    // Gives the waveform-write reservation back.
    virtual void releaseWaveformWrite() = 0;
    virtual double readBoardTemperature() = 0;
    virtual std::uint64_t getBoardChannelCount() = 0;
    virtual const VelmarHardwareDeviceInfo& getDeviceInfoRecord() = 0;
    virtual void flushCalibrationData(const char* password) = 0;
    // Formats the nonvolatile memory, only on a board allowed to.
    virtual void formatNonvolatileMemory() = 0;
    virtual void writeExternalCalibrationVerificationTime(const AbsoluteTime& time, const char* password) = 0;
    virtual void writeExternalCalibrationDueDate(const AbsoluteTime& time, const char* password) = 0;
    virtual void readCalibrationInfo(AbsoluteTime& out) = 0;
    virtual void changeCalibrationPassword(const char* currentPassword, const char* newPassword) = 0;
    virtual bool isSelfCalibrationAreaCorrupt() = 0;
    virtual std::uint32_t getSelfCalibrationDataSize() = 0;
    virtual std::uint32_t readSelfCalibrationData(void* buffer, std::uint32_t size) = 0;
    virtual void writeSelfCalibrationData(const void* data, std::uint32_t size, const AbsoluteTime& time,
                                          double temperature) = 0;
    virtual void readDriverMethod05Value(double& out) = 0;
    virtual AbsoluteTime readDriverMethod05Record() = 0;
    virtual bool isExternalCalibrationAreaCorrupt() = 0;
    virtual std::uint32_t getExternalCalibrationDataSize() = 0;
    virtual std::uint32_t readExternalCalibrationData(void* buffer, std::uint32_t size) = 0;
    virtual void writeExternalCalibrationData(const void* data, std::uint32_t size, const char* password) = 0;
    virtual bool isUserDataAreaCorrupt() = 0;
    virtual std::uint32_t getUserDataSize() = 0;
    virtual std::uint32_t readUserData(void* buffer, std::uint32_t size) = 0;
    virtual void writeUserData(const void* data, std::uint32_t size) = 0;
    // The firmware revision.
    virtual std::uint16_t readFirmwareInfo() = 0;
    // trigger 0: start trigger; 1 to 4: script triggers 0 to 3.
    virtual void sendSoftwareTrigger(std::uint32_t trigger) = 0;
    virtual std::uint32_t readMasterInstanceState() = 0;
    virtual std::uint32_t readRegister(std::uint32_t address) = 0;
    virtual void writeRegister(std::uint32_t address, std::uint32_t value) = 0;
    virtual void readEeprom(std::uint32_t address, void* buffer, std::uint32_t size) = 0;
    virtual void writeEeprom(std::uint32_t address, const void* data, std::uint32_t size) = 0;
    // Arbitrary-waveform, oscillator, frequency-list and fixed-DAC engine, lockstep support.
    virtual bool hasCapability1() = 0;
    virtual bool hasCapability2() = 0;
    virtual bool hasCapability3() = 0;
    virtual bool hasCapability4() = 0;
    virtual bool hasCapability5() = 0;
    // "/<device>/<terminal>" with the terminal trimmed; empty on a board without routing.
    virtual std::string qualifyTerminalName(const std::string& terminal) const = 0;
    // qualifyTerminalName of "<channel>/<name>".
    virtual std::string buildInstanceTerminalName(std::uint32_t channel, const std::string& name) const = 0;
    virtual DriverMethod5DValues readConnectorDelay(std::uint32_t instance) = 0;
    virtual WfmGenerationEngineInterface& getWfmGenerationEngine() = 0;
    virtual NcoGenerationEngineInterface& getNcoGenerationEngine() = 0;
    virtual GenerationEngineInterface& getFixedDACGenerationEngine() = 0;
    virtual FrequencyListGenerationEngineInterface& getFrequencyListGenerationEngine() = 0;
    virtual SyncInterface& getSyncEngine() = 0;
    // Writes every listed channel's front end and engine block, hands the engines their records and keeps
    // the records as the written settings; the current settings change only with reset.
    virtual void applyAnalogConfiguration(
        const std::vector<std::unique_ptr<ChannelAnalogSettings>>& analog,
        const std::vector<std::unique_ptr<ChannelEngineSettings>>& engine) = 0;

    WfmGenerationEngineInterface& wfmEngine() { return getWfmGenerationEngine(); }
    NcoGenerationEngineInterface& ncoEngine() { return getNcoGenerationEngine(); }
    GenerationEngineInterface& fixedDacEngine() { return getFixedDACGenerationEngine(); }
    FrequencyListGenerationEngineInterface& frequencyListEngine() {
        return getFrequencyListGenerationEngine();
    }
    SyncInterface& syncEngine() { return getSyncEngine(); }

    // The names the session, the device expert and the builders know these operations by.
    bool hasWfmEngine() { return hasCapability1(); }
    bool hasNcoEngine() { return hasCapability2(); }
    bool supportsFrequencyList() { return hasCapability3(); }
    bool supportsLockstep() { return hasCapability5(); }
    void releaseWaveformWriteReservation() { releaseWaveformWrite(); }
    std::string qualifyChannelTerminalName(std::uint32_t channel, const std::string& name) const {
        return buildInstanceTerminalName(channel, name);
    }
};

}  // namespace qxVelmarQXFgenPlugin
