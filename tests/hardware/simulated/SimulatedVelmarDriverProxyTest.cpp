#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/identity/DeliverableIdentity.h"
#include "hardware/simulated/SimulatedBoardTables.h"
#include "hardware/simulated/SimulatedVelmarDriverProxy.h"
#include "tests/hardware/simulated/DriverOperations.h"
#include "tests/hardware/simulated/ProductCodes.h"

namespace qxVelmarQXFgenPlugin::testing {
namespace {

using tStatus = nQXAPALS100::tStatus;
using Proxy = VelmarDriverProxyInterface;

constexpr std::int64_t kIndexOutOfRange = -52006;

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
            for (std::uint32_t index = 0; index < proxy.channelCount(); ++index) {
                tStatus status;
                operation.call(proxy, index, status);
                EXPECT_EQ(status.code, 0);
            }
            tStatus status = statusWithCode(3);
            operation.call(proxy, proxy.channelCount(), status);
            EXPECT_EQ(status.code, kIndexOutOfRange);
            EXPECT_EQ(std::string(status.component), std::string(qx::identity::kComponentName).substr(0, 9));
            EXPECT_THAT(status.file, ::testing::HasSubstr("SimulatedVelmarDriverProxy"));

            tStatus failed = statusWithCode(-52005);
            operation.call(proxy, 7, failed);
            EXPECT_EQ(failed.code, -52005);
        }
        for (const IndexedOperation& operation : unindexedOperations()) {
            tStatus status;
            operation.call(proxy, 0xFFFF, status);
            EXPECT_EQ(status.code, 0) << "method 0x" << std::hex << operation.method;
        }
    }
}

TEST(SimulatedVelmarDriverProxyTest, FrequencyListFlagsOfAOneChannelModel) {
    SimulatedVelmarDriverProxy proxy(30933);
    tStatus status;
    EXPECT_TRUE(proxy.isFrequencyListStopped(0, status));
    proxy.startFrequencyList(1, status);
    EXPECT_EQ(status.code, kIndexOutOfRange);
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
    proxy.initiateWaveformEngine(1, status);
    proxy.isWaveformEngineDone(1, clear, status);
    EXPECT_FALSE(clear);
    proxy.isWaveformEngineDone(0, clear, status);
    EXPECT_TRUE(clear);
    proxy.abortWaveformEngine(1, status);
    proxy.isWaveformEngineDone(1, clear, status);
    EXPECT_TRUE(clear);
    proxy.initiateWaveformEngine(1, status);
    proxy.resetWaveformEngine(1, status);
    proxy.isWaveformEngineDone(1, clear, status);
    EXPECT_TRUE(clear);

    proxy.initiateWaveformEngine(0, status);
    proxy.startFrequencyList(1, status);
    proxy.resetBoard(status);
    proxy.isWaveformEngineDone(0, clear, status);
    EXPECT_TRUE(clear);
    EXPECT_TRUE(proxy.isFrequencyListStopped(1, status));
    EXPECT_EQ(status.code, 0);
}

TEST(SimulatedVelmarDriverProxyTest, FixedAnswersHoldWhateverTheCallersStatus) {
    SimulatedVelmarDriverProxy proxy(30936);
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
    bool flag = false;
    proxy.isWaveformTransferDone(1, flag, failed);
    EXPECT_TRUE(flag);
    EXPECT_EQ(failed.code, -52005);
}

TEST(SimulatedVelmarDriverProxyTest, RecordsItDoesNotFillKeepWhatTheCallerPutThere) {
    SimulatedVelmarDriverProxy proxy(30938);
    tStatus status;
    CalibrationInfo info;
    info.temperature = 21.5;
    proxy.readCalibrationInfo(info, status);
    EXPECT_EQ(info.temperature, 21.5);
    Method21Settings clock{.phaseFrequencyDac = 0x1234, .refClockSource = 3};
    proxy.readReferenceClockRecord(clock, status);
    EXPECT_EQ(clock, (Method21Settings{.phaseFrequencyDac = 0x1234, .refClockSource = 3}));
    std::uint16_t value = 77;
    proxy.readVoltageReferenceDac(value, status);
    EXPECT_EQ(value, 77);
    AnalogFrontEndRecord frontEnd{.afeFilterEnable = 0, .gainPath = 2};
    proxy.readAnalogFrontEnd(1, frontEnd, status);
    EXPECT_EQ(frontEnd.gainPath, 2u);
    Method53Settings words{.values = {1, 2, 3, 4, 5, 6}};
    proxy.readTemperatureSensorLimits(0, words, status);
    EXPECT_EQ(words.values[5], 6u);
    EXPECT_EQ(status.code, 0);
}

TEST(SimulatedVelmarDriverProxyTest, PartlyFilledRecords) {
    SimulatedVelmarDriverProxy proxy(30934);
    tStatus status;
    FirmwareInfo info{.word0 = 1, .firmwareRevision = 2, .word4 = 3, .serialNumber = 4};
    proxy.readFirmwareInfo(info, status);
    EXPECT_EQ(info, (FirmwareInfo{.word0 = 0, .firmwareRevision = 0, .word4 = 3, .serialNumber = 0}));

    Method51Words first{.word0 = 1, .word1 = 2};
    Method51Words second{.word0 = 3, .word1 = 4};
    std::uint64_t third = 5;
    proxy.readLockstepClockCounts(1, 0, first, second, third, status);
    EXPECT_EQ(first, (Method51Words{.word0 = 0, .word1 = 2}));
    EXPECT_EQ(second, (Method51Words{.word0 = 0, .word1 = 4}));
    EXPECT_EQ(third, 0u);

    Method5DRecord record;
    record.value = 9;
    record.fixedPoint = FXP(5, FXP::Format{true, 8, 2});
    proxy.readConnectorDelay(0, record, status);
    EXPECT_EQ(record.value, 0u);
    EXPECT_EQ(record.fixedPoint, FXP());

    HWTraitsRecord traits;
    proxy.readWaveformMemoryGeometry(1, traits, status, 1);
    EXPECT_EQ(traits, simulatedBoard::generationTraits(30934, 1));
    EXPECT_EQ(status.code, 0);
}

TEST(SimulatedVelmarDriverProxyTest, StorageReadsAnswerNothing) {
    SimulatedVelmarDriverProxy proxy(30937);
    tStatus status;
    std::byte buffer[4] = {};
    EXPECT_FALSE(proxy.isSelfCalibrationAreaCorrupt(status));
    EXPECT_FALSE(proxy.isExternalCalibrationAreaCorrupt(status));
    EXPECT_FALSE(proxy.isUserDataAreaCorrupt(status));
    EXPECT_EQ(proxy.getSelfCalibrationDataSize(status), 0u);
    EXPECT_EQ(proxy.getExternalCalibrationDataSize(status), 0u);
    EXPECT_EQ(proxy.getUserDataSize(status), 0u);
    EXPECT_EQ(proxy.readSelfCalibrationData(buffer, 4, status), 0u);
    EXPECT_EQ(proxy.readExternalCalibrationData(buffer, 4, status), 0u);
    EXPECT_EQ(proxy.readUserData(buffer, 4, status), 0u);
    EXPECT_EQ(proxy.readCalibrationAdc(status), 0u);
    EXPECT_EQ(proxy.readSelfCalibrationCounter(status), 0u);
    EXPECT_EQ(status.code, 0);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::testing
