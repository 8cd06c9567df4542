/*
 * Exercises the simulated board from both ends: requests go in through the driver proxy, and
 * results are checked in the answers or in the board state through inspect. The fixture's board
 * serves most tests; those that need a certain product or firmware data add a further board under
 * the same root and open their own proxy on it. Expected failures get a status of their own, so
 * that their code stays apart from the status that must end at 0. The last test needs no board and
 * compares the method table with the list of kernel methods.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "hardware/driverProxy/CityHash32.h"
#include "hardware/driverProxy/KernelMethodList.h"
#include "hardware/simulated/SimulatedVelmarDriverProxy.h"
#include "hardware/simulatedDevice/BoardMethodTable.h"
#include "tests/hardware/simulated/DriverOperations.h"
#include "tests/hardware/simulated/ProductCodes.h"
#include "tests/hardware/simulatedDevice/SimulatedDeviceFixture.h"

namespace qxVelmarQXFgenPlugin::testing {
namespace {

using ::testing::ElementsAre;

constexpr std::int64_t kIndexOutOfRange = -52006;
constexpr std::int64_t kWrongPassword = -52026;

std::vector<std::byte> bytes(std::initializer_list<int> values) {
    std::vector<std::byte> result;
    for (const int value : values)
        result.push_back(static_cast<std::byte>(value));
    return result;
}

// For every product code, the device answers on the wire what the simulated proxy answers in-process.
class AnswersLikeTheSimulatedProxy : public SimulatedDeviceFixture {
protected:
    // Adds a board for the product under its own path and puts the same calls to the device proxy
    // and to the in-process proxy. The path includes the product code, so boards added for several
    // codes in one test do not collide, for example "/product30933" below kRoot.
    void compare(std::uint32_t productCode) {
        const std::string path = std::string(kRoot) + "/product" + std::to_string(productCode);
        root->addBoard(path, SimulatedBoardConfiguration::forProduct(productCode));
        VelmarDriverProxy device(path);
        SimulatedVelmarDriverProxy simulated(productCode);
        const std::uint32_t channels = simulated.channelCount();

        tStatus status;
        EXPECT_EQ(device.readTemperature(0, status), simulated.readTemperature(0, status));
        EXPECT_EQ(device.readPowerReading(0, status), simulated.readPowerReading(0, status));
        BoardCapabilities fromDevice;
        BoardCapabilities fromSimulated;
        device.readBoardCapabilities(fromDevice, status);
        simulated.readBoardCapabilities(fromSimulated, status);
        // The block comparison stops ahead of reserved2, so a difference in that field does not
        // fail the test. The clock values are compared one by one instead.
        EXPECT_EQ(std::memcmp(&fromDevice, &fromSimulated, offsetof(BoardCapabilities, reserved2)), 0);
        for (std::size_t i = 0; i < BoardCapabilities::kClockValueCount; ++i) {
            EXPECT_EQ(fromDevice.clockValues[i], fromSimulated.clockValues[i]);
        }
        for (std::uint32_t index = 0; index < channels; ++index) {
            HWTraitsRecord a;
            HWTraitsRecord b;
            device.readWaveformMemoryGeometry(index, a, status, 0);
            simulated.readWaveformMemoryGeometry(index, b, status, 0);
            EXPECT_EQ(a, b);
        }
        EXPECT_EQ(status.code, 0);

        for (const IndexedOperation& operation : indexedOperations()) {
            SCOPED_TRACE(::testing::Message() << "method 0x" << std::hex << operation.method);
            // The loop deliberately runs one index past the last channel. With two channels, 0 and
            // 1 must give code 0 and index 2 must give -52006 on both sides. Fresh statuses in
            // each round keep that error out of the next call.
            for (std::uint32_t index = 0; index <= channels; ++index) {
                tStatus onDevice;
                tStatus onSimulated;
                operation.call(device, index, onDevice);
                operation.call(simulated, index, onSimulated);
                EXPECT_EQ(onDevice.code, onSimulated.code) << "index " << index;
                EXPECT_EQ(onDevice.code, index < channels ? 0 : kIndexOutOfRange);
            }
        }
        for (const IndexedOperation& operation : unindexedOperations()) {
            tStatus onDevice;
            // These methods take no channel, so even the large index 0x7F must not lead to a range
            // error.
            operation.call(device, 0x7F, onDevice);
            EXPECT_EQ(onDevice.code, 0) << "method 0x" << std::hex << operation.method;
        }
    }
};

TEST_F(AnswersLikeTheSimulatedProxy, ForEveryProductCode) {
    for (const std::uint32_t code : kProductCodes) {
        SCOPED_TRACE(code);
        compare(code);
    }
}

TEST_F(SimulatedDeviceFixture, FrequencyListFlagsOfAOneChannelModel) {
    root->addBoard("/qx-test/simulatedDevice/one", SimulatedBoardConfiguration::forProduct(30933));
    VelmarDriverProxy device("/qx-test/simulatedDevice/one");
    tStatus status;
    // This product has one channel, so index 1 is already the first one out of range.
    device.startFrequencyList(1, status);
    EXPECT_EQ(status.code, kIndexOutOfRange);
    // The first status now holds the range error, so the calls that have to succeed use a new one.
    tStatus fresh;
    EXPECT_TRUE(device.isFrequencyListStopped(0, fresh));
    device.startFrequencyList(0, fresh);
    EXPECT_FALSE(device.isFrequencyListStopped(0, fresh));
    device.stopFrequencyList(0, fresh);
    EXPECT_TRUE(device.isFrequencyListStopped(0, fresh));

    // Starts as true, so the false expected below has to come from the call and not from the
    // initial value.
    bool clear = true;
    device.initiateWaveformEngine(0, fresh);
    device.isWaveformEngineDone(0, clear, fresh);
    EXPECT_FALSE(clear);
    // The list was stopped above; starting it again lets the check after the reset show that the
    // reset stops it, as well as clearing the initiated engine.
    device.startFrequencyList(0, fresh);
    device.resetBoard(fresh);
    device.isWaveformEngineDone(0, clear, fresh);
    EXPECT_TRUE(clear);
    EXPECT_TRUE(device.isFrequencyListStopped(0, fresh));
    EXPECT_EQ(fresh.code, 0);
}

TEST_F(SimulatedDeviceFixture, SelfCalibrationDataIsKeptWithItsTimeAndTemperature) {
    const std::vector<std::byte> blob = bytes({1, 2, 3, 4, 5});
    tStatus status;
    proxy.writeSelfCalibrationData(blob.data(), 5, AbsoluteTime::fromSeconds(3'700'000'000), 41.37, status);
    ASSERT_EQ(status.code, 0);
    EXPECT_EQ(proxy.getSelfCalibrationDataSize(status), 5u);
    // The buffer is larger than the stored data: with room for 8 the call returns 5, and further
    // down with room for 2 it returns 2. The result is thus the smaller of capacity and stored
    // size, and the vector is cut to 5 before it is compared.
    std::vector<std::byte> read(8);
    EXPECT_EQ(proxy.readSelfCalibrationData(read.data(), 8, status), 5u);
    read.resize(5);
    EXPECT_EQ(read, blob);
    EXPECT_EQ(proxy.readSelfCalibrationData(read.data(), 2, status), 2u);

    CalibrationInfo info;
    proxy.readCalibrationInfo(info, status);
    EXPECT_EQ(info.firstTime, AbsoluteTime::fromSeconds(3'700'000'000));
    // 41.37 was written and 41.3 comes back: the hundredths are dropped, not rounded up to 41.4.
    EXPECT_DOUBLE_EQ(info.temperature, 41.3);
    EXPECT_EQ(status.code, 0);
    // Looks into the board's own memory area, so the bytes are known to be stored there and not
    // merely echoed by the proxy.
    EXPECT_EQ(board->inspect([](const SimulatedBoardState& s) {
        return s.area(NonvolatileArea::kSelfCalibration).bytes;
    }),
              blob);
}

TEST_F(SimulatedDeviceFixture, PasswordProtectedWritesNeedTheBoardsPassword) {
    board->setCalibrationPassword("secret");
    const std::vector<std::byte> blob = bytes({9, 8, 7});
    tStatus refused;
    proxy.writeExternalCalibrationData(blob.data(), 3, "wrong", refused);
    EXPECT_EQ(refused.code, kWrongPassword);
    tStatus refusedDate;
    proxy.writeExternalCalibrationDueDate(AbsoluteTime::fromSeconds(100), "wrong", refusedDate);
    EXPECT_EQ(refusedDate.code, kWrongPassword);
    tStatus status;
    // Still 0, so the refused write left nothing behind in the area.
    EXPECT_EQ(proxy.getExternalCalibrationDataSize(status), 0u);

    proxy.writeExternalCalibrationData(blob.data(), 3, "secret", status);
    proxy.writeExternalCalibrationVerificationTime(AbsoluteTime::fromSeconds(200), "secret", status);
    proxy.writeExternalCalibrationDueDate(AbsoluteTime::fromSeconds(300), "secret", status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(proxy.getExternalCalibrationDataSize(status), 3u);
    CalibrationInfo info;
    proxy.readCalibrationInfo(info, status);
    // The three times have separate places: verification goes to secondTime and the due date to
    // thirdTime, while the self-calibration test above finds its time in firstTime.
    EXPECT_EQ(info.secondTime, AbsoluteTime::fromSeconds(200));
    EXPECT_EQ(info.thirdTime, AbsoluteTime::fromSeconds(300));
}

TEST_F(SimulatedDeviceFixture, ChangingThePasswordChecksTheCurrentOne) {
    board->setCalibrationPassword("old");
    tStatus refused;
    proxy.changeCalibrationPassword("other", "new", refused);
    EXPECT_EQ(refused.code, kWrongPassword);
    EXPECT_TRUE(board->hasCalibrationPassword("old"));
    tStatus status;
    // Replacing a password by itself is accepted and leaves it valid; the next change relies on
    // that, as it gives "old" as the current password again.
    proxy.changeCalibrationPassword("old", "old", status);
    EXPECT_TRUE(board->hasCalibrationPassword("old"));
    proxy.changeCalibrationPassword("old", "new", status);
    EXPECT_EQ(status.code, 0);
    EXPECT_TRUE(board->hasCalibrationPassword("new"));
}

TEST_F(SimulatedDeviceFixture, NonvolatileAreasReportCorruptionCapacityAndFormatting) {
    // Sets the state behind the proxy's back: the corrupt mark goes on one area, to show that the
    // others are judged separately, and the two calibration bytes give the later formatting
    // something to erase.
    board->modify([](SimulatedBoardState& s) {
        s.area(NonvolatileArea::kUserData).corrupt = true;
        s.area(NonvolatileArea::kExternalCalibration).bytes = bytes({1, 2});
    });
    tStatus status;
    EXPECT_TRUE(proxy.isUserDataAreaCorrupt(status));
    EXPECT_FALSE(proxy.isSelfCalibrationAreaCorrupt(status));
    const std::vector<std::byte> user = bytes({4, 4});
    // A successful write replaces the contents and also takes away the corrupt mark.
    proxy.writeUserData(user.data(), 2, status);
    EXPECT_FALSE(proxy.isUserDataAreaCorrupt(status));
    EXPECT_EQ(proxy.getUserDataSize(status), 2u);

    // 0x10001 is 65,537 bytes, one more than 64 KiB. The write is refused and the two bytes stored
    // before remain.
    const std::vector<std::byte> tooLarge(0x10001);
    tStatus full;
    proxy.writeUserData(tooLarge.data(), static_cast<std::uint32_t>(tooLarge.size()), full);
    EXPECT_EQ(full.code, -52012);
    EXPECT_EQ(proxy.getUserDataSize(status), 2u);

    proxy.formatNonvolatileMemory(status);
    EXPECT_EQ(proxy.getUserDataSize(status), 0u);
    EXPECT_EQ(proxy.getExternalCalibrationDataSize(status), 0u);
    EXPECT_EQ(status.code, 0);
}

TEST_F(SimulatedDeviceFixture, RegistersAndEepromKeepWhatIsWritten) {
    tStatus status;
    // A register that was never written reads as 0, without an error.
    EXPECT_EQ(proxy.readRegister(0x40, status), 0u);
    proxy.writeRegister(0x40, 0xCAFE, status);
    EXPECT_EQ(proxy.readRegister(0x40, status), 0xCAFEu);

    const std::vector<std::byte> data = bytes({0x11, 0x22, 0x33});
    proxy.writeEeprom(0x100, data.data(), 3, status);
    std::vector<std::byte> read(3);
    proxy.readEeprom(0x100, read.data(), 3, status);
    EXPECT_EQ(read, data);
    EXPECT_EQ(status.code, 0);

    tStatus outside;
    // Two bytes from 0xFFF would reach address 0x1000, and the request is refused with -52005,
    // unlike the three bytes at 0x100 above.
    proxy.readEeprom(0xFFF, read.data(), 2, outside);
    EXPECT_EQ(outside.code, -52005);
}

TEST_F(SimulatedDeviceFixture, TemperaturesPowerAndDeviceInformationAreTheBoards) {
    board->modify([](SimulatedBoardState& s) {
        s.temperatures[2] = 41.3;
        s.powers[0] = -1.25;
    });
    tStatus status;
    EXPECT_DOUBLE_EQ(proxy.readTemperature(2, status), 41.3);
    // Sensor 0 was not touched and still gives its default, which shows that the index selects the
    // sensor.
    EXPECT_DOUBLE_EQ(proxy.readTemperature(0, status), 33.0);
    EXPECT_DOUBLE_EQ(proxy.readPowerReading(0, status), -1.25);

    SimulatedBoardConfiguration configuration = SimulatedBoardConfiguration::forProduct(30937);
    // Firmware data is part of the configuration a board is added with, so this needs a second
    // board; the fixture's own was built with the default configuration.
    configuration.firmwareInfo = {.firmwareRevision = 7, .serialNumber = 0x1234ABCD};
    root->addBoard("/qx-test/simulatedDevice/serial", configuration);
    VelmarDriverProxy other("/qx-test/simulatedDevice/serial");
    FirmwareInfo info;
    other.readFirmwareInfo(info, status);
    EXPECT_EQ(info.serialNumber, 0x1234ABCDu);
    EXPECT_EQ(info.firmwareRevision, 7);
    EXPECT_EQ(status.code, 0);
}

TEST_F(SimulatedDeviceFixture, GenerationInstancesKeepTheirSettingsAndState) {
    tStatus status;
    proxy.writeFixedDacValue(1, 0x1357, status);
    proxy.prepareGenerationInstance(1, status);
    proxy.startGenerationInstance(1, status);
    const std::uint32_t words[] = {1, 2, 3};
    // Goes to instance 0 while the calls above address instance 1, so the checks below can tell
    // the two apart: instance 0 has the buffer but stays in its created state.
    proxy.writeNcoBuffer(0, words, 3, status);
    EXPECT_EQ(status.code, 0);
    // The expectations run inside the callback, on the board's state itself. The 0 it returns is
    // not used.
    board->inspect([](const SimulatedBoardState& s) {
        EXPECT_EQ(s.instances[1].fixedDacValue, 0x1357);
        EXPECT_EQ(s.instances[1].state, InstanceState::kRunning);
        EXPECT_EQ(s.instances[0].state, InstanceState::kCreated);
        EXPECT_EQ(s.instances[0].ncoBuffer, (std::vector<std::uint32_t>{1, 2, 3}));
        return 0;
    });
    proxy.stopGenerationInstance(1, status);
    EXPECT_EQ(board->inspect([](const SimulatedBoardState& s) { return s.instances[1].state; }),
              InstanceState::kStopped);
}

TEST_F(SimulatedDeviceFixture, FrontEndsAndReferenceClockReadBackWhatWasWritten) {
    tStatus status;
    AnalogFrontEndRecord frontEnd;
    proxy.readAnalogFrontEnd(1, frontEnd, status);
    EXPECT_EQ(frontEnd.afeFilterEnable, 1);
    // Changes two fields of the record just read and writes it back whole, so the comparison below
    // covers the untouched fields as well.
    frontEnd.gainPath = 1;
    frontEnd.offset = 0x7000;
    proxy.writeAnalogFrontEnd(1, frontEnd, status);
    AnalogFrontEndRecord read;
    proxy.readAnalogFrontEnd(1, read, status);
    EXPECT_EQ(read, frontEnd);

    Method21Settings clock;
    proxy.readReferenceClockRecord(clock, status);
    EXPECT_EQ(clock.phaseFrequencyDac, 0x8000);
    proxy.writeReferenceClockRecord({.phaseFrequencyDac = 0x1000, .refClockSource = 2}, status);
    proxy.readReferenceClockRecord(clock, status);
    EXPECT_EQ(clock.refClockSource, 2u);
    proxy.applyWrittenSettings(status);
    // One apply request gives a count of 1, so the front end and clock writes before it did not
    // count as commits.
    EXPECT_EQ(board->inspect([](const SimulatedBoardState& s) { return s.commitCount; }), 1u);
    EXPECT_EQ(status.code, 0);
}

// The device's method table and the list of kernel methods name the same methods.
TEST(BoardMethodTable, AnswersExactlyTheListedKernelMethods) {
    // Indexed by method number, hence one element more than the highest number. The assertion in
    // the loop keeps a listed number beyond the table from writing past the end.
    std::vector<bool> listed(simulatedDevice::kLastBoardMethod + 1, false);
    for (const std::uint8_t number : kernelCommands::kListedBoardMethods) {
        ASSERT_LE(number, simulatedDevice::kLastBoardMethod);
        listed[number] = true;
    }
    const auto& methods = simulatedDevice::boardMethods();
    // Comparing at each number catches both a listed method the table lacks and a table entry that
    // is not listed.
    for (std::size_t number = 0; number < methods.size(); ++number)
        EXPECT_EQ(methods[number].exists(), listed[number]) << "method 0x" << std::hex << number;
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::testing
