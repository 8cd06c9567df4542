/*
 * Exercises the simulated driver proxy as a caller sees it: through its operations and the status
 * they pass along. The operation lists are run for each product code to check the index rule and
 * that an earlier error is kept. Further tests follow the state a proxy holds, namely engine
 * flags, written records, registers, EEPROM and user data, from its first value through writes to
 * a reset or format. The rest check fixed answers and which members of a caller's record a read
 * overwrites. Each test builds its own proxy, so no state passes between them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/identity/DeliverableIdentity.h"
#include "foundation/qxapal/PlatformCodes.h"
#include "hardware/simulated/SimulatedBoardTables.h"
#include "hardware/simulated/SimulatedVelmarDriverProxy.h"
#include "tests/hardware/simulated/DriverOperations.h"
#include "tests/hardware/simulated/ProductCodes.h"

namespace qxVelmarQXFgenPlugin::testing {
namespace {

using tStatus = nQXAPALS100::tStatus;
using Proxy = VelmarDriverProxyInterface;

// Written as numbers rather than taken from the library, so a changed constant there would make
// these tests fail instead of moving along with them.
constexpr std::int64_t kIndexOutOfRange = -52006;
constexpr std::int64_t kInvalidParameter = -52005;
constexpr std::int64_t kNoSpace = -52012;

// Gives a status that already holds a code when the operation is called. The origin is set to
// "caller", so a test can tell whether the proxy replaced it with its own.
tStatus statusWithCode(std::int64_t code) {
    tStatus status;
    tStatus::setCode(status, code, "caller", "caller.cpp", 1);
    return status;
}

TEST(SimulatedVelmarDriverProxyTest, AnIndexAtOrAboveTheChannelCountIsOutOfRangeForEveryProductCode) {
    for (const std::uint32_t code : kProductCodes) {
        SimulatedVelmarDriverProxy proxy(code);
        EXPECT_EQ(proxy.channelCount(), simulatedBoard::channelCount(code));
        for (const IndexedOperation& operation : indexedOperations()) {
            SCOPED_TRACE(::testing::Message()
                         << "product " << code << " method 0x" << std::hex << operation.method);
            // The status is new for each index, because an error from an earlier call would stay
            // in it and blur which index failed.
            for (std::uint32_t index = 0; index < proxy.channelCount(); ++index) {
                tStatus status;
                operation.call(proxy, index, status);
                EXPECT_EQ(status.code, 0);
            }
            // A positive code does not block the error: 3 is replaced by the range error, together
            // with the component and file. The index used is the first invalid one, 1 on a board
            // with one channel and 2 on a board with two.
            tStatus status = statusWithCode(3);
            operation.call(proxy, proxy.channelCount(), status);
            EXPECT_EQ(status.code, kIndexOutOfRange);
            // The component is expected to hold the first nine characters of the name, not
            // necessarily all of it.
            EXPECT_EQ(std::string(status.component), std::string(qx::identity::kComponentName).substr(0, 9));
            EXPECT_THAT(status.file, ::testing::HasSubstr("SimulatedVelmarDriverProxy"));

            // Index 7 is out of range for each listed product, yet the earlier error must survive:
            // the first error wins over a later one.
            tStatus failed = statusWithCode(-52005);
            operation.call(proxy, 7, failed);
            EXPECT_EQ(failed.code, -52005);
        }
        // 0xFFFF would be refused as a channel, so a zero status shows that these operations do
        // not treat the number as one.
        for (const IndexedOperation& operation : unindexedOperations()) {
            tStatus status;
            operation.call(proxy, 0xFFFF, status);
            EXPECT_EQ(status.code, 0) << "method 0x" << std::hex << operation.method;
        }
    }
}

TEST(SimulatedVelmarDriverProxyTest, FrequencyListFlagsOfAOneChannelModel) {
    // 30933 is 0x78D5, a product with one channel, so index 1 is already out of range.
    SimulatedVelmarDriverProxy proxy(30933);
    tStatus status;
    EXPECT_TRUE(proxy.isFrequencyListStopped(0, status));
    // The refused start must leave channel 0 alone, which the next query confirms.
    proxy.startFrequencyList(1, status);
    EXPECT_EQ(status.code, kIndexOutOfRange);
    // The first status now holds the range error; the remaining calls use a new one, so that the
    // final check for 0 covers them alone.
    tStatus fresh;
    EXPECT_TRUE(proxy.isFrequencyListStopped(0, fresh));
    proxy.startFrequencyList(0, fresh);
    EXPECT_FALSE(proxy.isFrequencyListStopped(0, fresh));
    proxy.stopFrequencyList(0, fresh);
    EXPECT_TRUE(proxy.isFrequencyListStopped(0, fresh));
    EXPECT_EQ(fresh.code, 0);
}

TEST(SimulatedVelmarDriverProxyTest, WaveformCommandFlagsAndTheirReset) {
    SimulatedVelmarDriverProxy proxy(30938);
    tStatus status;
    bool clear = false;
    // Marks channel 1 as busy. Channel 0 must still report done, so the flag is kept per channel.
    proxy.initiateWaveformEngine(1, status);
    proxy.isWaveformEngineDone(1, clear, status);
    EXPECT_FALSE(clear);
    proxy.isWaveformEngineDone(0, clear, status);
    EXPECT_TRUE(clear);
    // Abort and reset are two separate ways back to done, so the engine is started again before
    // the second one is tried.
    proxy.abortWaveformEngine(1, status);
    proxy.isWaveformEngineDone(1, clear, status);
    EXPECT_TRUE(clear);
    proxy.initiateWaveformEngine(1, status);
    proxy.resetWaveformEngine(1, status);
    proxy.isWaveformEngineDone(1, clear, status);
    EXPECT_TRUE(clear);

    // Leaves one channel with a running waveform engine and the other with a running frequency
    // list, so a board reset has to clear both kinds of flag and both channels.
    proxy.initiateWaveformEngine(0, status);
    proxy.startFrequencyList(1, status);
    proxy.resetBoard(status);
    proxy.isWaveformEngineDone(0, clear, status);
    EXPECT_TRUE(clear);
    EXPECT_TRUE(proxy.isFrequencyListStopped(1, status));
    EXPECT_EQ(status.code, 0);
}

TEST(SimulatedVelmarDriverProxyTest, FixedAnswersHoldWhateverTheCallersStatus) {
    // 30936 is 0x78D8, which gives the delays 8000 and 6460 and the two channels expected below.
    SimulatedVelmarDriverProxy proxy(30936);
    // The status already holds an error before the first call. These reads must answer all the
    // same, and the code must be unchanged at the end.
    tStatus failed = statusWithCode(-52005);
    EXPECT_EQ(proxy.readTemperature(5, failed), 33.0);
    EXPECT_EQ(proxy.readPowerReading(5, failed), 15.0);
    EXPECT_TRUE(proxy.tryReserveFpgaDownload(failed));
    EXPECT_TRUE(proxy.tryReserveWaveformWrite(failed));
    BoardCapabilities capabilities;
    proxy.readBoardCapabilities(capabilities, failed);
    EXPECT_EQ(capabilities.delayA, 8000u);
    EXPECT_EQ(capabilities.delayB, 6460u);
    EXPECT_EQ(capabilities.memorySize, 0x10000000u);
    EXPECT_EQ(capabilities.channelCount, 2u);
    // Starts false, so the true below can only have been written by the call.
    bool flag = false;
    proxy.isWaveformTransferDone(1, flag, failed);
    EXPECT_TRUE(flag);
    EXPECT_EQ(failed.code, -52005);
}

TEST(SimulatedVelmarDriverProxyTest, RecordsItDoesNotFillKeepWhatTheCallerPutThere) {
    SimulatedVelmarDriverProxy proxy(30938);
    tStatus status;
    CalibrationInfo info;
    // A value the read must wipe out: the whole record is overwritten with a default one.
    info.temperature = 21.5;
    proxy.readCalibrationInfo(info, status);
    EXPECT_EQ(info, CalibrationInfo{}) << "the calibration record is the board's, never calibrated";
    // In contrast to the calibration record, these six words are left as they were, although the
    // call succeeds.
    Method53Settings words{.values = {1, 2, 3, 4, 5, 6}};
    proxy.readTemperatureSensorLimits(0, words, status);
    EXPECT_EQ(words.values[5], 6u);
    // Index 2 is refused on this board with two channels, and a refused read must not touch the
    // caller's record.
    AnalogFrontEndRecord frontEnd{.afeFilterEnable = 0, .gainPath = 2};
    proxy.readAnalogFrontEnd(2, frontEnd, status);
    EXPECT_EQ(frontEnd.gainPath, 2u) << "no channel 2";
    EXPECT_EQ(status.code, kIndexOutOfRange);
}

TEST(SimulatedVelmarDriverProxyTest, WhatIsWrittenReadsBackUntilTheProxyGoes) {
    SimulatedVelmarDriverProxy proxy(30938);
    tStatus status;
    // The receivers start with values other than the expected ones, so the first reads prove that
    // the defaults are really written out: 0x8000 for the DAC and zero for the rest.
    Method21Settings clock{.phaseFrequencyDac = 1, .refClockSource = 1};
    std::uint16_t voltageReference = 77;
    AnalogFrontEndRecord frontEnd{.afeFilterEnable = 1};
    proxy.readReferenceClockRecord(clock, status);
    proxy.readVoltageReferenceDac(voltageReference, status);
    proxy.readAnalogFrontEnd(1, frontEnd, status);
    EXPECT_EQ(clock, (Method21Settings{.phaseFrequencyDac = 0x8000}));
    EXPECT_EQ(voltageReference, 0);
    EXPECT_EQ(frontEnd, AnalogFrontEndRecord{});

    proxy.writeReferenceClockRecord({.phaseFrequencyDac = 0x1234, .refClockSource = 2}, status);
    proxy.writeVoltageReferenceDac(0x4321, status);
    proxy.writeAnalogFrontEnd(1, {.gainPath = 2, .outputEnabled = 1, .offset = 9}, status);
    // A channel record includes a front end, and readAnalogFrontEnd must return it: both ways of
    // writing end in the same stored value. Channel 1, written just before with other values, must
    // not change.
    proxy.writeChannelRecord(0, {.frontEnd = {.gainPath = 1, .offset = 5}}, status);
    proxy.writeRegister(0x40, 0xCAFE, status);
    const std::byte eeprom[] = {std::byte{1}, std::byte{2}, std::byte{3}};
    // Fills exactly the last three bytes, the highest address at which a 3-byte write still fits.
    proxy.writeEeprom(kSimulatedEepromBytes - 3, eeprom, 3, status);
    EXPECT_EQ(status.code, 0);

    proxy.readReferenceClockRecord(clock, status);
    EXPECT_EQ(clock, (Method21Settings{.phaseFrequencyDac = 0x1234, .refClockSource = 2}));
    proxy.readVoltageReferenceDac(voltageReference, status);
    EXPECT_EQ(voltageReference, 0x4321);
    proxy.readAnalogFrontEnd(1, frontEnd, status);
    EXPECT_EQ(frontEnd, (AnalogFrontEndRecord{.gainPath = 2, .outputEnabled = 1, .offset = 9}));
    proxy.readAnalogFrontEnd(0, frontEnd, status);
    EXPECT_EQ(frontEnd, (AnalogFrontEndRecord{.gainPath = 1, .offset = 5}));
    EXPECT_EQ(proxy.readRegister(0x40, status), 0xCAFEu);
    // An address that was never written reads 0, even next to one that was.
    EXPECT_EQ(proxy.readRegister(0x44, status), 0u);
    std::byte read[3] = {std::byte{9}, std::byte{9}, std::byte{9}};
    // Starts one byte before the written range, so it gets one untouched 0 and then 1 and 2; the 3
    // in the last byte is not read.
    proxy.readEeprom(kSimulatedEepromBytes - 4, read, 3, status);
    EXPECT_THAT(read, ::testing::ElementsAre(std::byte{0}, std::byte{1}, std::byte{2}));
    EXPECT_EQ(status.code, 0);

    // A second proxy for the same product starts empty, so the registers belong to the object and
    // are not shared.
    SimulatedVelmarDriverProxy another(30938);
    EXPECT_EQ(another.readRegister(0x40, status), 0u) << "each board keeps its own";
}

// The EEPROM ends where the kernel driver's does: a transfer past it touches nothing.
TEST(SimulatedVelmarDriverProxyTest, AnEepromTransferPastTheEndIsRefused) {
    SimulatedVelmarDriverProxy proxy(30938);
    std::byte bytes[4] = {std::byte{7}};
    // Two ways past the end: a huge length from address 0, and 2 bytes from the last address,
    // where only one is left. The buffer has just four bytes, so the refusal must come before any
    // copying.
    for (const std::uint32_t address : {std::uint32_t{0}, kSimulatedEepromBytes - 1}) {
        tStatus status;
        proxy.readEeprom(address, bytes, address == 0 ? 0xFFFFFFFF : 2, status);
        EXPECT_EQ(status.code, nQXAPAL000::kErrorInvalidParameter);
        tStatus writeStatus;
        proxy.writeEeprom(address, bytes, address == 0 ? 0xFFFFFFFF : 2, writeStatus);
        EXPECT_EQ(writeStatus.code, nQXAPAL000::kErrorInvalidParameter);
    }
    // The refused reads must not have written into the caller's buffer either.
    EXPECT_EQ(bytes[0], std::byte{7});
}

TEST(SimulatedVelmarDriverProxyTest, TheUserDataAreaKeepsWhatFitsUntilFormatted) {
    SimulatedVelmarDriverProxy proxy(30937);
    tStatus status;
    const std::string text = "bench 3";
    proxy.writeUserData(text.data(), static_cast<std::uint32_t>(text.size()), status);
    EXPECT_FALSE(proxy.isUserDataAreaCorrupt(status));
    EXPECT_EQ(proxy.getUserDataSize(status), 7u);
    // The buffer is shorter than the 7 stored bytes: the read fills the 4 it was given and returns
    // that number, so it copies no more than the caller asked for.
    std::string read(4, '#');
    EXPECT_EQ(proxy.readUserData(read.data(), 4, status), 4u);
    EXPECT_EQ(read, "benc");
    EXPECT_EQ(status.code, 0);

    // One byte more than the area holds, the smallest write that must be refused for lack of
    // space.
    const std::vector<std::byte> tooLarge(kNonvolatileAreaBytes + 1);
    proxy.writeUserData(tooLarge.data(), kNonvolatileAreaBytes + 1, status);
    EXPECT_EQ(status.code, kNoSpace);
    // A new status is needed, because the one above already holds the lack-of-space error.
    tStatus nullBuffer;
    proxy.writeUserData(nullptr, 1, nullBuffer);
    EXPECT_EQ(nullBuffer.code, kInvalidParameter);
    // A null buffer yields 0 bytes. The size query after it still answers 7 although the status
    // holds an error.
    EXPECT_EQ(proxy.readUserData(nullptr, 1, nullBuffer), 0u);
    EXPECT_EQ(proxy.getUserDataSize(nullBuffer), 7u) << "a refused write keeps the area";

    tStatus fresh;
    // Exactly the capacity must fit, which together with the refused write above fixes the limit
    // to the byte.
    const std::vector<std::byte> full(kNonvolatileAreaBytes, std::byte{0x5A});
    proxy.writeUserData(full.data(), kNonvolatileAreaBytes, fresh);
    EXPECT_EQ(proxy.getUserDataSize(fresh), kNonvolatileAreaBytes);
    // Null is accepted when the length is 0, and such a write empties the area.
    proxy.writeUserData(nullptr, 0, fresh);
    EXPECT_EQ(proxy.getUserDataSize(fresh), 0u);
    // Puts two bytes back, so that the format has something to erase; otherwise a size of 0 would
    // prove nothing.
    proxy.writeUserData(text.data(), 2, fresh);
    proxy.formatNonvolatileMemory(fresh);
    EXPECT_EQ(proxy.getUserDataSize(fresh), 0u);
    EXPECT_EQ(fresh.code, 0);
}

TEST(SimulatedVelmarDriverProxyTest, PartlyFilledRecords) {
    SimulatedVelmarDriverProxy proxy(30934);
    tStatus status;
    // Each member starts nonzero, so the result shows which ones are written: word4 keeps its 3
    // and the other three become 0.
    FirmwareInfo info{.word0 = 1, .firmwareRevision = 2, .word4 = 3, .serialNumber = 4};
    proxy.readFirmwareInfo(info, status);
    EXPECT_EQ(info, (FirmwareInfo{.word0 = 0, .firmwareRevision = 0, .word4 = 3, .serialNumber = 0}));

    // In both pairs word0 is cleared and word1 keeps the caller's value, while the 64-bit count is
    // overwritten with 0.
    Method51Words first{.word0 = 1, .word1 = 2};
    Method51Words second{.word0 = 3, .word1 = 4};
    std::uint64_t third = 5;
    proxy.readLockstepClockCounts(1, 0, first, second, third, status);
    EXPECT_EQ(first, (Method51Words{.word0 = 0, .word1 = 2}));
    EXPECT_EQ(second, (Method51Words{.word0 = 0, .word1 = 4}));
    EXPECT_EQ(third, 0u);

    Method5DRecord record;
    // Both members start away from their defaults, so the check shows that this record is reset in
    // full.
    record.value = 9;
    record.fixedPoint = FXP(5, FXP::Format{true, 8, 2});
    proxy.readConnectorDelay(0, record, status);
    EXPECT_EQ(record.value, 0u);
    EXPECT_EQ(record.fixedPoint, FXP());

    HWTraitsRecord traits;
    proxy.readWaveformMemoryGeometry(1, traits, status, 1);
    // The proxy must hand out the same geometry as the table function for its own product code and
    // the channel asked for.
    EXPECT_EQ(traits, simulatedBoard::generationTraits(30934, 1));
    EXPECT_EQ(status.code, 0);
}

TEST(SimulatedVelmarDriverProxyTest, CalibrationAreaReadsAnswerNothing) {
    SimulatedVelmarDriverProxy proxy(30937);
    tStatus status;
    // The areas are not corrupt and yet hold nothing: sizes are 0, and reads with room for 4 bytes
    // return 0 without an error.
    std::byte buffer[4] = {};
    EXPECT_FALSE(proxy.isSelfCalibrationAreaCorrupt(status));
    EXPECT_FALSE(proxy.isExternalCalibrationAreaCorrupt(status));
    EXPECT_EQ(proxy.getSelfCalibrationDataSize(status), 0u);
    EXPECT_EQ(proxy.getExternalCalibrationDataSize(status), 0u);
    EXPECT_EQ(proxy.readSelfCalibrationData(buffer, 4, status), 0u);
    EXPECT_EQ(proxy.readExternalCalibrationData(buffer, 4, status), 0u);
    EXPECT_EQ(proxy.readCalibrationAdc(status), 0u);
    EXPECT_EQ(proxy.readSelfCalibrationCounter(status), 0u);
    EXPECT_EQ(status.code, 0);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::testing
