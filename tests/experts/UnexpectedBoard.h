/*
 * Gives tests a board and a waveform engine whose operations raise std::logic_error, apart from
 * one engine operation that runs its callback. A test derives from a base, overrides what the code
 * under test should reach and leaves the rest; a test wanting both returns its engine from its
 * board's getWfmGenerationEngine. The bases hold no state, so whatever an override returns by
 * reference must be kept alive by the test. The members are marked override, so a changed
 * signature in an interface stops this header compiling until it follows.
 */
#pragma once

#include <stdexcept>
#include <string>

#include "hardware/VelmarHardwareInterface.h"
#include "hardware/components/engine/WfmGenerationEngineInterface.h"

// Bases of the expert tests' board and engine: every operation a test does not give a body raises, naming
// itself, so an unexpected call fails the test instead of passing unnoticed.
namespace qxVelmarQXFgenPlugin::test {

// The noreturn attribute lets the overrides below end without a return statement, even where they
// owe a value or a reference; without it compilers would warn about such bodies. The text joins a
// fixed prefix and the name, as in "unexpected call of isDone".
[[noreturn]] inline void unexpected(const char* operation) {
    throw std::logic_error(std::string("unexpected call of ") + operation);
}

// clang-format off
class UnexpectedBoard : public VelmarHardwareInterface {
public:
    // The engine base reports its own isDone in the same words, so the message gives the
    // operation, and the test has to tell which object was called.
    bool isDone() override { unexpected("isDone"); }
    void runSelfTest() override { unexpected("runSelfTest"); }
    void finishSettingsUpdate() override { unexpected("finishSettingsUpdate"); }
    void resetDevice() override { unexpected("resetDevice"); }
    void reset() override { unexpected("reset"); }
    void startGeneration() override { unexpected("startGeneration"); }
    void abortGeneration() override { unexpected("abortGeneration"); }
    std::uint32_t readSelfCalibrationCounter() override { unexpected("readSelfCalibrationCounter"); }
    void openCalibrationSession() override { unexpected("openCalibrationSession"); }
    void closeCalibrationSession() override { unexpected("closeCalibrationSession"); }
    void reloadSelfCalibrationData() override { unexpected("reloadSelfCalibrationData"); }
    void prepareEngines() override { unexpected("prepareEngines"); }
    void invokeEnginesMethod33() override { unexpected("invokeEnginesMethod33"); }
    void invokeEnginesMethod48() override { unexpected("invokeEnginesMethod48"); }
    void updateEngineMasters() override { unexpected("updateEngineMasters"); }
    // Parameters stay unnamed because the body reads none; an override that needs the value names
    // it itself.
    void acquireWaveformWriteReservation(std::uint64_t) override { unexpected("acquireWaveformWriteReservation"); }
    void releaseWaveformWrite() override { unexpected("releaseWaveformWrite"); }
    double readBoardTemperature() override { unexpected("readBoardTemperature"); }
    std::uint64_t getBoardChannelCount() override { unexpected("getBoardChannelCount"); }
    // Returns a reference, so an override needs a record that outlives the call, such as a member
    // of the test's board.
    const VelmarHardwareDeviceInfo& getDeviceInfoRecord() override { unexpected("getDeviceInfoRecord"); }
    void flushCalibrationData(const char*) override { unexpected("flushCalibrationData"); }
    void formatNonvolatileMemory() override { unexpected("formatNonvolatileMemory"); }
    void writeExternalCalibrationVerificationTime(const AbsoluteTime&, const char*) override { unexpected("writeExternalCalibrationVerificationTime"); }
    void writeExternalCalibrationDueDate(const AbsoluteTime&, const char*) override { unexpected("writeExternalCalibrationDueDate"); }
    // The result would come back through the argument; as the call raises first, the caller's
    // object keeps its former value.
    void readCalibrationInfo(AbsoluteTime&) override { unexpected("readCalibrationInfo"); }
    void changeCalibrationPassword(const char*, const char*) override { unexpected("changeCalibrationPassword"); }
    bool isSelfCalibrationAreaCorrupt() override { unexpected("isSelfCalibrationAreaCorrupt"); }
    // Size and data are separate operations: a test of code that asks for the size before reading
    // has to override both.
    std::uint32_t getSelfCalibrationDataSize() override { unexpected("getSelfCalibrationDataSize"); }
    std::uint32_t readSelfCalibrationData(void*, std::uint32_t) override { unexpected("readSelfCalibrationData"); }
    void writeSelfCalibrationData(const void*, std::uint32_t, const AbsoluteTime&, double) override { unexpected("writeSelfCalibrationData"); }
    void readDriverMethod05Value(double&) override { unexpected("readDriverMethod05Value"); }
    AbsoluteTime readDriverMethod05Record() override { unexpected("readDriverMethod05Record"); }
    bool isExternalCalibrationAreaCorrupt() override { unexpected("isExternalCalibrationAreaCorrupt"); }
    std::uint32_t getExternalCalibrationDataSize() override { unexpected("getExternalCalibrationDataSize"); }
    std::uint32_t readExternalCalibrationData(void*, std::uint32_t) override { unexpected("readExternalCalibrationData"); }
    void writeExternalCalibrationData(const void*, std::uint32_t, const char*) override { unexpected("writeExternalCalibrationData"); }
    bool isUserDataAreaCorrupt() override { unexpected("isUserDataAreaCorrupt"); }
    std::uint32_t getUserDataSize() override { unexpected("getUserDataSize"); }
    // The caller's buffer is left untouched and no count is returned, so a test cannot take an
    // unfilled buffer for data that was read.
    std::uint32_t readUserData(void*, std::uint32_t) override { unexpected("readUserData"); }
    void writeUserData(const void*, std::uint32_t) override { unexpected("writeUserData"); }
    std::uint16_t readFirmwareInfo() override { unexpected("readFirmwareInfo"); }
    void sendSoftwareTrigger(std::uint32_t) override { unexpected("sendSoftwareTrigger"); }
    std::uint32_t readMasterInstanceState() override { unexpected("readMasterInstanceState"); }
    // Register and EEPROM access raise in both directions, so a test with a simulated memory
    // overrides each read and write it expects.
    std::uint32_t readRegister(std::uint32_t) override { unexpected("readRegister"); }
    void writeRegister(std::uint32_t, std::uint32_t) override { unexpected("writeRegister"); }
    void readEeprom(std::uint32_t, void*, std::uint32_t) override { unexpected("readEeprom"); }
    void writeEeprom(std::uint32_t, const void*, std::uint32_t) override { unexpected("writeEeprom"); }
    // Raises where answering false would compile just as well: a default answer would pick a
    // branch in the code under test that the test had not chosen.
    bool hasCapability1() override { unexpected("hasCapability1"); }
    bool hasCapability2() override { unexpected("hasCapability2"); }
    bool hasCapability3() override { unexpected("hasCapability3"); }
    bool hasCapability4() override { unexpected("hasCapability4"); }
    bool hasCapability5() override { unexpected("hasCapability5"); }
    // The const belongs to the signature: an override without it would not match the base
    // operation.
    std::string qualifyTerminalName(const std::string&) const override { unexpected("qualifyTerminalName"); }
    std::string buildInstanceTerminalName(std::uint32_t, const std::string&) const override { unexpected("buildInstanceTerminalName"); }
    DriverMethod5DValues readConnectorDelay(std::uint32_t) override { unexpected("readConnectorDelay"); }
    // The way from board to engine: a test that needs both overrides this to return its own
    // engine, for example one derived from UnexpectedWfmEngine. Only a reference is passed, so the
    // test keeps ownership and must keep the engine alive.
    WfmGenerationEngineInterface& getWfmGenerationEngine() override { unexpected("getWfmGenerationEngine"); }
    NcoGenerationEngineInterface& getNcoGenerationEngine() override { unexpected("getNcoGenerationEngine"); }
    GenerationEngineInterface& getFixedDACGenerationEngine() override { unexpected("getFixedDACGenerationEngine"); }
    FrequencyListGenerationEngineInterface& getFrequencyListGenerationEngine() override { unexpected("getFrequencyListGenerationEngine"); }
    SyncInterface& getSyncEngine() override { unexpected("getSyncEngine"); }
    // The settings arrive as const lists of owning pointers, so an override can read them, or copy
    // out what it checks, but cannot take them over.
    void applyAnalogConfiguration(const std::vector<std::unique_ptr<ChannelAnalogSettings>>&, const std::vector<std::unique_ptr<ChannelEngineSettings>>&) override { unexpected("applyAnalogConfiguration"); }
    void applySettings(const HardwareSettings&) override { unexpected("applySettings"); }
    double readTemperature(std::uint32_t) override { unexpected("readTemperature"); }
    double readPowerReading(std::uint32_t) override { unexpected("readPowerReading"); }
    void updateDriverMethod1D(const std::uint32_t&) override { unexpected("updateDriverMethod1D"); }
    void readAnalogFrontEnd(std::uint32_t, AnalogFrontEndRecord&) override { unexpected("readAnalogFrontEnd"); }
    // This and the next operation have identical parameter types; only the suffix separates them,
    // in the interface as in the raised text.
    ChannelAnalogSettings& updateDriverMethod1B(std::uint32_t, bool) override { unexpected("updateDriverMethod1B"); }
    ChannelAnalogSettings& updateDriverMethod1B_2(std::uint32_t, bool) override { unexpected("updateDriverMethod1B_2"); }
    // Hands back a changeable settings object by reference, so an override must return one that
    // lives on after the call.
    ChannelAnalogSettings& setAnalogFrontEnd(std::uint32_t, std::uint32_t, const qxvelmarkbdtypes::AfeGainSettings&) override { unexpected("setAnalogFrontEnd"); }
    ChannelAnalogSettings& updateDriverMethod1B_3(std::uint32_t, std::uint16_t) override { unexpected("updateDriverMethod1B_3"); }
    void readVoltageReferenceDac(std::uint16_t&) override { unexpected("readVoltageReferenceDac"); }
    void updateDriverMethod1F(std::uint16_t) override { unexpected("updateDriverMethod1F"); }
    // The read fills the caller's record and the write takes one as const, so a pair of overrides
    // can share a single stored Method21Settings.
    void readReferenceClockRecord(Method21Settings&) override { unexpected("readReferenceClockRecord"); }
    void writeReferenceClockRecord(const Method21Settings&) override { unexpected("writeReferenceClockRecord"); }
    void prepareReferenceClockWrite() override { unexpected("prepareReferenceClockWrite"); }
    void markSettingsUnverified() override { unexpected("markSettingsUnverified"); }
    void updateDriverMethod21(std::uint32_t) override { unexpected("updateDriverMethod21"); }
    void updateDriverMethod22(std::uint16_t) override { unexpected("updateDriverMethod22"); }
    std::uint32_t readCalibrationAdc() override { unexpected("readCalibrationAdc"); }
    void updateDriverMethod24(std::uint32_t, std::uint16_t) override { unexpected("updateDriverMethod24"); }
    ChannelEngineSettings& updateDriverMethod25(std::uint32_t, std::uint32_t) override { unexpected("updateDriverMethod25"); }
    ChannelEngineSettings& updateDriverMethod26(std::uint32_t, const NcoSettings&) override { unexpected("updateDriverMethod26"); }
    // Reset and write share their parameter types, so overriding the wrong one still compiles; the
    // name in the raised text then shows which was really called.
    void resetNcoBuffer(std::uint32_t, const std::uint32_t*, std::uint32_t) override { unexpected("resetNcoBuffer"); }
    void writeNcoBuffer(std::uint32_t, const std::uint32_t*, std::uint32_t) override { unexpected("writeNcoBuffer"); }
    void startWithMethod28(std::uint32_t) override { unexpected("startWithMethod28"); }
    void stopWithMethod29(std::uint32_t) override { unexpected("stopWithMethod29"); }
    void startGenerationInstance(std::uint32_t) override { unexpected("startGenerationInstance"); }
    void stopGenerationInstance(std::uint32_t) override { unexpected("stopGenerationInstance"); }
    void computeDigitalCorrection(qxvelmarkbdtypes::DigitalCorrectionSettings&, double, double) override { unexpected("computeDigitalCorrection"); }
    ChannelEngineSettings& updateDriverMethod2B(std::uint32_t, const qxvelmarkbdtypes::DigitalCorrectionSettings&) override { unexpected("updateDriverMethod2B"); }
    const HardwareSettings& getCurrentSettings() override { unexpected("getCurrentSettings"); }
    void setDefaultCalibrationMap() override { unexpected("setDefaultCalibrationMap"); }
    qxvelmarcaldata::VelmarCalData& getCalibrationStore() override { unexpected("getCalibrationStore"); }
    // Signed 32-bit here, while the engine operation of the same name returns an unsigned 64-bit
    // value; a test overriding both has to keep the two types apart.
    std::int32_t getStreamingSpaceAvailable(const std::string&) override { unexpected("getStreamingSpaceAvailable"); }
    void completeSettingsUpdate() override { unexpected("completeSettingsUpdate"); }
};

// Covers the waveform engine in the same way, with keepMarkersOnRefusal as the exception. It is
// the base to derive from when the code under test goes past the board to the engine.
class UnexpectedWfmEngine : public WfmGenerationEngineInterface {
public:
    bool isDone() override { unexpected("isDone"); }
    std::uint32_t getInstanceId() override { unexpected("getInstanceId"); }
    std::int32_t getState() override { unexpected("getState"); }
    bool isReady() override { unexpected("isReady"); }
    void applyInstanceSettings(const ChannelEngineSettingsList&) override { unexpected("applyInstanceSettings"); }
    void prepare() override { unexpected("prepare"); }
    void start() override { unexpected("start"); }
    void stop() override { unexpected("stop"); }
    void prepareInstance() override { unexpected("prepareInstance"); }
    void invokeInstanceMethod33() override { unexpected("invokeInstanceMethod33"); }
    void invokeInstanceMethod48() override { unexpected("invokeInstanceMethod48"); }
    std::uint32_t getMasterInstanceId() override { unexpected("getMasterInstanceId"); }
    void updateMaster() override { unexpected("updateMaster"); }
    // Tables come back by reference, so a test has to hold a table of its own before it can
    // answer.
    WaveformTableInterface& getWaveformTable() override { unexpected("getWaveformTable"); }
    MarkerTableInterface& getMarkerTable() override { unexpected("getMarkerTable"); }
    SequenceTableInterface& getSequenceTable() override { unexpected("getSequenceTable"); }
    void allocateWaveform(const std::string&, std::uint32_t) override { unexpected("allocateWaveform"); }
    void setWritePosition(const std::string&, std::int32_t, std::int32_t) override { unexpected("setWritePosition"); }
    void writeWaveformData(const std::string&, const DataWrapperList&, bool, std::uint32_t) override { unexpected("writeWaveformData"); }
    void checkWaveformWrite(const std::string&, const DataWrapperList&) override { unexpected("checkWaveformWrite"); }
    // Ownership of the returned writer would pass to the caller; since the call raises, there is
    // none to release.
    std::unique_ptr<qxwgen::StepwiseWriteInterface> beginWaveformWrite(const std::string&, std::uint64_t, std::uint32_t) override { unexpected("beginWaveformWrite"); }
    void deleteWaveform(const std::string&) override { unexpected("deleteWaveform"); }
    void clearWaveforms() override { unexpected("clearWaveforms"); }
    void checkAllocationsAfterClearing(const std::vector<std::uint32_t>&) override { unexpected("checkAllocationsAfterClearing"); }
    void skipWaveformHandlesTo(std::uint32_t) override { unexpected("skipWaveformHandlesTo"); }
    ArbWaveformCapabilities queryArbWaveformCapabilitiesAfterClearing() override { unexpected("queryArbWaveformCapabilitiesAfterClearing"); }
    // The callback is not run either, so checks placed in it do not happen until a test overrides
    // this operation and calls it.
    void checkAfterClearing(const std::vector<WaveformAfterClearing>&, const std::function<void()>&) override { unexpected("checkAfterClearing"); }
    void withdrawWaveform(const std::string&) override { unexpected("withdrawWaveform"); }
    void checkWithoutWaveform(const std::string&, const std::function<void()>&) override { unexpected("checkWithoutWaveform"); }
    // Runs the step at once and lets whatever it throws pass through, so calls made within the
    // step still meet the raising bodies. Raising here would hide them. Nothing about markers is
    // saved or restored; a test of that has to override this.
    void keepMarkersOnRefusal(const std::function<void()>& step) override { step(); }
    void checkInstanceSettings(const ChannelEngineSettingsList&) override { unexpected("checkInstanceSettings"); }
    // The record is returned by const reference, so an override has to store it somewhere lasting.
    // The first three lists share one type, so their order is all that tells them apart.
    const SequenceRecord& createSequence(std::uint32_t, const std::vector<std::uint32_t>&, const std::vector<std::uint32_t>&, const std::vector<std::uint32_t>&, const std::vector<std::int32_t>&) override { unexpected("createSequence"); }
    void deleteSequence(std::int32_t) override { unexpected("deleteSequence"); }
    void clearSequences() override { unexpected("clearSequences"); }
    ScriptTableInterface& getScriptTable() override { unexpected("getScriptTable"); }
    void writeScript(const std::string&) override { unexpected("writeScript"); }
    void deleteScript(const std::string&) override { unexpected("deleteScript"); }
    std::uint8_t getSampleWidthBits() override { unexpected("getSampleWidthBits"); }
    // Separate from queryArbWaveformCapabilitiesAfterClearing above: overriding one leaves the
    // other raising, which shows which of the two was asked.
    ArbWaveformCapabilities queryArbWaveformCapabilities() override { unexpected("queryArbWaveformCapabilities"); }
    bool isStreamingWaveform(const std::string&) override { unexpected("isStreamingWaveform"); }
    std::uint32_t getStreamingWriteTimeout() override { unexpected("getStreamingWriteTimeout"); }
    // Nothing is stored: a test that sets a timeout and reads it back needs both overrides and a
    // member of its own.
    void setStreamingWriteTimeout(std::uint32_t) override { unexpected("setStreamingWriteTimeout"); }
    std::uint64_t getStreamingSpaceAvailable(const std::string&) override { unexpected("getStreamingSpaceAvailable"); }
};
// clang-format on

}  // namespace qxVelmarQXFgenPlugin::test
