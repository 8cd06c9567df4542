/*
 * Lets a test script and verify the calls that code makes on a HardwareInterface without a board.
 * Each operation does nothing until the test gives it an action; one that returns a number, a bool
 * or a string then answers zero, false or empty. Operations that return a reference have no such
 * default and need an action before they are called. NiceMock silences the warnings about
 * unexpected calls but supplies no missing return value. Since the methods are declared as
 * overrides, a changed signature in the interface stops the build here.
 */
#pragma once

#include <gmock/gmock.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hardware/HardwareInterface.h"

namespace qxVelmarQXFgenPlugin::testing {

// The board object as the device expert's collaborators see it, every operation a mock. Wrap it in
// ::testing::NiceMock where only a few operations matter.
class MockHardware : public HardwareInterface {
public:
    // Answers false by default, so code that polls until it turns true needs an action that says
    // so.
    MOCK_METHOD(bool, isDone, (), (override));
    MOCK_METHOD(void, runSelfTest, (), (override));
    MOCK_METHOD(void, finishSettingsUpdate, (), (override));
    MOCK_METHOD(void, resetDevice, (), (override));
    MOCK_METHOD(void, reset, (), (override));
    MOCK_METHOD(void, startGeneration, (), (override));
    MOCK_METHOD(void, abortGeneration, (), (override));
    MOCK_METHOD(std::uint32_t, readSelfCalibrationCounter, (), (override));
    MOCK_METHOD(void, openCalibrationSession, (), (override));
    MOCK_METHOD(void, closeCalibrationSession, (), (override));
    MOCK_METHOD(void, reloadSelfCalibrationData, (), (override));
    MOCK_METHOD(void, prepareEngines, (), (override));
    MOCK_METHOD(void, invokeEnginesMethod33, (), (override));
    MOCK_METHOD(void, invokeEnginesMethod48, (), (override));
    MOCK_METHOD(void, updateEngineMasters, (), (override));
    // Only records the call: no reservation is held and nothing times out. A test that cares about
    // the release following the acquire has to state that order, for example with InSequence.
    MOCK_METHOD(void, acquireWaveformWriteReservation, (std::uint64_t timeoutMs), (override));
    MOCK_METHOD(void, releaseWaveformWrite, (), (override));
    MOCK_METHOD(double, readBoardTemperature, (), (override));
    MOCK_METHOD(std::uint64_t, getBoardChannelCount, (), (override));
    // Returns a reference, so a test must supply one with ReturnRef to a record that outlives the
    // calls.
    MOCK_METHOD(const VelmarHardwareDeviceInfo&, getDeviceInfoRecord, (), (override));
    // A password arrives as a plain pointer, which gmock compares by address. StrEq is needed to
    // match its text, here and in the other operations that take one.
    MOCK_METHOD(void, flushCalibrationData, (const char* password), (override));
    MOCK_METHOD(void, formatNonvolatileMemory, (), (override));
    MOCK_METHOD(void, writeExternalCalibrationVerificationTime,
                (const AbsoluteTime& time, const char* password), (override));
    MOCK_METHOD(void, writeExternalCalibrationDueDate, (const AbsoluteTime& time, const char* password),
                (override));
    // The default action leaves the argument as the caller had it. SetArgReferee<0> fills it in.
    MOCK_METHOD(void, readCalibrationInfo, (AbsoluteTime & out), (override));
    MOCK_METHOD(void, changeCalibrationPassword, (const char* currentPassword, const char* newPassword),
                (override));
    // False by default, so the area reads as intact, while its data size below defaults to 0. A
    // test of stored data has to set both the size and the read.
    MOCK_METHOD(bool, isSelfCalibrationAreaCorrupt, (), (override));
    MOCK_METHOD(std::uint32_t, getSelfCalibrationDataSize, (), (override));
    // By default returns 0 and leaves the buffer untouched; an action has to copy the bytes in and
    // return the count the test wants.
    MOCK_METHOD(std::uint32_t, readSelfCalibrationData, (void* buffer, std::uint32_t size), (override));
    MOCK_METHOD(void, writeSelfCalibrationData,
                (const void* data, std::uint32_t size, const AbsoluteTime& time, double temperature),
                (override));
    MOCK_METHOD(void, readDriverMethod05Value, (double& out), (override));
    MOCK_METHOD(AbsoluteTime, readDriverMethod05Record, (), (override));
    MOCK_METHOD(bool, isExternalCalibrationAreaCorrupt, (), (override));
    MOCK_METHOD(std::uint32_t, getExternalCalibrationDataSize, (), (override));
    MOCK_METHOD(std::uint32_t, readExternalCalibrationData, (void* buffer, std::uint32_t size), (override));
    MOCK_METHOD(void, writeExternalCalibrationData,
                (const void* data, std::uint32_t size, const char* password), (override));
    MOCK_METHOD(bool, isUserDataAreaCorrupt, (), (override));
    MOCK_METHOD(std::uint32_t, getUserDataSize, (), (override));
    MOCK_METHOD(std::uint32_t, readUserData, (void* buffer, std::uint32_t size), (override));
    MOCK_METHOD(void, writeUserData, (const void* data, std::uint32_t size), (override));
    MOCK_METHOD(std::uint16_t, readFirmwareInfo, (), (override));
    MOCK_METHOD(void, sendSoftwareTrigger, (std::uint32_t trigger), (override));
    MOCK_METHOD(std::uint32_t, readMasterInstanceState, (), (override));
    MOCK_METHOD(std::uint32_t, readRegister, (std::uint32_t address), (override));
    MOCK_METHOD(void, writeRegister, (std::uint32_t address, std::uint32_t value), (override));
    // Has no return value that could show whether the buffer was filled, so without an action the
    // caller goes on with whatever it held before.
    MOCK_METHOD(void, readEeprom, (std::uint32_t address, void* buffer, std::uint32_t size), (override));
    MOCK_METHOD(void, writeEeprom, (std::uint32_t address, const void* data, std::uint32_t size), (override));
    MOCK_METHOD(bool, hasCapability1, (), (override));
    MOCK_METHOD(bool, hasCapability2, (), (override));
    MOCK_METHOD(bool, hasCapability3, (), (override));
    MOCK_METHOD(bool, hasCapability4, (), (override));
    MOCK_METHOD(bool, hasCapability5, (), (override));
    // This and the next operation are const in the interface, so the const qualifier is needed for
    // them to override it.
    MOCK_METHOD(std::string, qualifyTerminalName, (const std::string& terminal), (const, override));
    MOCK_METHOD(std::string, buildInstanceTerminalName, (std::uint32_t channel, const std::string& name),
                (const, override));
    MOCK_METHOD(DriverMethod5DValues, readConnectorDelay, (std::uint32_t instance), (override));
    // The engine getters from here to getSyncEngine return references. Code that reaches for an
    // engine needs ReturnRef to an object the test keeps alive.
    MOCK_METHOD(WfmGenerationEngineInterface&, getWfmGenerationEngine, (), (override));
    MOCK_METHOD(NcoGenerationEngineInterface&, getNcoGenerationEngine, (), (override));
    MOCK_METHOD(GenerationEngineInterface&, getFixedDACGenerationEngine, (), (override));
    MOCK_METHOD(FrequencyListGenerationEngineInterface&, getFrequencyListGenerationEngine, (), (override));
    MOCK_METHOD(SyncInterface&, getSyncEngine, (), (override));
    // The lists hold unique_ptr elements and cannot be copied by SaveArg. A test that checks the
    // settings has to read them inside the action or through a matcher, while the call lasts.
    MOCK_METHOD(void, applyAnalogConfiguration,
                (const std::vector<std::unique_ptr<ChannelAnalogSettings>>& analog,
                 const std::vector<std::unique_ptr<ChannelEngineSettings>>& engine),
                (override));
};

}  // namespace qxVelmarQXFgenPlugin::testing
