// The board-level calibration exports on sessions of the simulated kernel device.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "foundation/qxapal/PlatformCodes.h"
#include "hardware/driverProxy/KernelMethodList.h"
#include "tests/cal/CalTestSupport.h"
#include "tests/support/StatusCodes.h"

// Named, not anonymous: the suite compiles as unity files.
namespace qxVelmarQXFgenPlugin::caltest::boardExports {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The answer when the session or the board does not offer an operation: formatting outside a
// utility session, or choosing a filter type.
constexpr std::int32_t kFeatureUnsupported = -52002;
constexpr auto kInvalidParameter = static_cast<std::int32_t>(nQXAPAL000::kErrorInvalidParameter);
// Passed together with a second wrong argument, this handle shows which check comes first, since
// each failure has its own code.
constexpr std::uint64_t kUnknownHandle = 987654;

// The elaboration's lines of a refused value: the header saying what was wrong, then the value.
std::string headerAndValue(const std::string& header, std::uint32_t value) {
    // For the ADC path selector and 5 this gives "Invalid Cal ADC Path Select", a line break, and
    // "Value: 5". The value is in decimal.
    return header + "\nValue: " + std::to_string(value);
}

std::string parameterEntry(const std::string& name) {
    return "Parameter Name: " + name;
}

// Tests send a value through an export and then look at the simulated device for its effect, or
// set the device's state and read it through an export. The device's call log shows whether a
// refused call got as far as the kernel.
class CalBoardExportsTest : public CalFixture {
protected:
    // Opens a session and then empties the call log, so that a later check for no calls covers
    // only what the test itself does. The order matters: clearing first would leave any calls made
    // by the opening in the log.
    std::uint64_t openCleared(CalSessionKind kind = CalSessionKind::kExternalCal) {
        const std::uint64_t handle = open(kind);
        device->clearCalls();
        return handle;
    }
    // Takes a copy of the log before clearing it, so the next use starts from an empty one.
    std::vector<std::uint8_t> methodsOfTheCall() {
        std::vector<std::uint8_t> methods = device->callMethods();
        device->clearCalls();
        return methods;
    }
    // Reads something from the board's state through the given function. The plain auto return
    // type drops references, so the caller gets a value that later writes to the board do not
    // change.
    template <class Read>
    auto board(Read read) const {
        return device->inspect(read);
    }
};

// The three selectors the exports check themselves: the largest accepted value reaches the board, the
// next is refused with its message before any board write, and an unknown handle is reported first.
TEST_F(CalBoardExportsTest, SelectorsAreCheckedAfterTheLookupAndBeforeTheBoard) {
    // One selector: its message, its largest accepted value, the export that sets it, and a reader
    // for the place on the board where it is kept. The three exports share one signature, so a
    // single loop can test them.
    struct Case {
        const char* message;
        std::uint32_t largest;
        std::function<std::int32_t(std::uint64_t, std::uint32_t, qxVelmarCal_Status*)> write;
        std::function<std::uint32_t(const SimulatedBoardState&)> kept;
    };
    const std::vector<Case> cases = {
        {"Invalid Cal ADC Path Select", 4, qxVelmarCal_WriteCalAdcPathSelect,
         [](const SimulatedBoardState& b) { return b.calibrationAdcPath; }},
        {"Invalid reference clock source", 2, qxVelmarCal_SelectRefClockSource,
         [](const SimulatedBoardState& b) { return b.referenceClock.refClockSource; }},
        {"Invalid channel data source", 2, qxVelmarCal_SelectChannelDataSource,
         [](const SimulatedBoardState& b) { return b.instances[1].pathSelect.path; }},
    };
    const std::uint64_t handle = openCleared();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // For the ADC path, 4 is accepted and found on the board. Then 5 is refused, and the board
        // must still hold 4.
        EXPECT_EQ(c.write(handle, c.largest, nullptr), 0);
        EXPECT_EQ(board(c.kept), c.largest);
        // The accepted write used the kernel, so the log is emptied here to let the check below
        // speak for the refused call alone.
        device->clearCalls();

        Record refused;
        EXPECT_EQ(c.write(handle, c.largest + 1, refused.get()), qxtest::kIviInvalidValue);
        EXPECT_THAT(refused.detail(), HasSubstr(headerAndValue(c.message, c.largest + 1)));
        EXPECT_THAT(device->callMethods(), IsEmpty());
        EXPECT_EQ(board(c.kept), c.largest);

        Record unknown;
        // Handle and value are both wrong here, and the session error must win. This fixes the
        // order: lookup, then value, then board.
        EXPECT_EQ(c.write(kUnknownHandle, c.largest + 1, unknown.get()), qxtest::kIviInvalidSessionHandle);
        EXPECT_THAT(unknown.detail(), HasSubstr(kInvalidSessionSentence));
    }
}

TEST_F(CalBoardExportsTest, RegistersAndEepromGoThroughUnchanged) {
    const std::uint64_t handle = openCleared();
    EXPECT_EQ(qxVelmarCal_DebugWriteRegister(handle, 0x1234, 0xCAFEF00D, nullptr), 0);
    std::uint32_t data = 0;
    EXPECT_EQ(qxVelmarCal_DebugReadRegister(handle, 0x1234, &data, nullptr), 0);
    EXPECT_EQ(data, 0xCAFEF00D);

    const std::array<std::uint8_t, 4> written = {1, 2, 3, 0xFF};
    EXPECT_EQ(qxVelmarCal_DebugWriteEEPROM(handle, 0x100, written.data(), written.size(), nullptr), 0);
    // The read starts one byte before the four written bytes and ends one byte after them. The
    // zeros at both ends show that the write began at 0x100 exactly and touched neither neighbour.
    std::array<std::uint8_t, 6> read{};
    EXPECT_EQ(qxVelmarCal_DebugReadEEPROM(handle, 0xFF, read.data(), read.size(), nullptr), 0);
    EXPECT_THAT(read, ElementsAre(0, 1, 2, 3, 0xFF, 0));
    EXPECT_EQ(qxVelmarCal_DebugReadEEPROM(handle, 0, nullptr, 0, nullptr), 0) << "no bytes need no buffer";
}

// A buffer that is not there is refused before the session is looked at; so is every null output.
TEST_F(CalBoardExportsTest, NullBuffersAndOutputsAreRefusedByNameBeforeTheLookup) {
    // Every call has an unknown handle as well as a null pointer, so the null pointer code can
    // only appear if pointers are checked first. The two EEPROM calls ask for 1 and 8 bytes,
    // because a length of 0 would make a null buffer acceptable.
    const std::vector<std::pair<std::string, std::function<std::int32_t(qxVelmarCal_Status*)>>> calls = {
        {"buffer", [](auto* s) { return qxVelmarCal_DebugReadEEPROM(kUnknownHandle, 0, nullptr, 1, s); }},
        {"buffer", [](auto* s) { return qxVelmarCal_DebugWriteEEPROM(kUnknownHandle, 0, nullptr, 8, s); }},
        {"data", [](auto* s) { return qxVelmarCal_DebugReadRegister(kUnknownHandle, 0, nullptr, s); }},
        {"temperature",
         [](auto* s) { return qxVelmarCal_ReadDeviceTemperature(kUnknownHandle, 0, nullptr, s); }},
        {"power", [](auto* s) { return qxVelmarCal_ReadDevicePower(kUnknownHandle, 0, nullptr, s); }},
        {"voltageRefAdjust",
         [](auto* s) { return qxVelmarCal_ReadVoltageRefAdjust(kUnknownHandle, nullptr, s); }},
        {"dacValue", [](auto* s) { return qxVelmarCal_ReadPhaseFrequencyDAC(kUnknownHandle, nullptr, s); }},
        {"adcValue", [](auto* s) { return qxVelmarCal_ReadCalADC(kUnknownHandle, nullptr, s); }},
        {"channelName", [](auto* s) { return qxVelmarCal_WriteOffsetDAC(kUnknownHandle, nullptr, 1, s); }},
        {"channelName",
         [](auto* s) { return qxVelmarCal_WriteGainSettings(kUnknownHandle, nullptr, 1, 1, 0, 0, 0, s); }},
    };
    for (const auto& [name, call] : calls) {
        Record record;
        EXPECT_EQ(call(record.get()), qxtest::kIviNullPointer) << name;
        EXPECT_THAT(record.detail(), HasSubstr(parameterEntry(name)));
    }
}

TEST_F(CalBoardExportsTest, FrontEndWritesReachTheNamedChannelAndReadBack) {
    const std::uint64_t handle = openCleared();
    const auto channel0 = [this] {
        return board([](const SimulatedBoardState& b) { return b.frontEnds[0]; });
    };
    // Kept for comparison at the end: writes to channel "1" must leave channel 0 exactly as it
    // was.
    const AnalogFrontEndRecord untouched = channel0();
    // The five settings all differ, so two arguments swapped on the way to the board or back would
    // show. 15 is the highest fine X1 value, as 16 is refused in the next test.
    EXPECT_EQ(qxVelmarCal_WriteGainSettings(handle, "1", 2, 3, 4, 15, 7, nullptr), 0);
    EXPECT_EQ(qxVelmarCal_WriteOffsetDAC(handle, "1", 0x8123, nullptr), 0);
    EXPECT_EQ(qxVelmarCal_WriteOutputEnabled(handle, "1", true, nullptr), 0);
    EXPECT_EQ(qxVelmarCal_WriteAfeFilterEnable(handle, "1", true, nullptr), 0);
    EXPECT_EQ(board([](const SimulatedBoardState& b) { return b.frontEnds[1].afeFilterEnable; }), 1);

    bool enabled = false;
    // The filter type starts at a value no other setting uses, so the check below can tell that
    // the call left it alone.
    std::int32_t filterType = -77, gainPath = 0, coarse = 0, medium = 0;
    std::uint8_t fineX1 = 0, fineX0p1 = 0;
    std::uint16_t offset = 0;
    EXPECT_EQ(qxVelmarCal_ReadAfeSettings(handle, "1", &enabled, &filterType, &gainPath, &coarse, &medium,
                                          &fineX1, &fineX0p1, &offset, nullptr),
              0);
    EXPECT_TRUE(enabled);
    // The outputs have different widths, so they are widened to one type and compared in a single
    // step. 0x8123 stays positive when widened.
    EXPECT_EQ(std::vector<std::int32_t>({gainPath, coarse, medium, fineX1, fineX0p1, offset}),
              std::vector<std::int32_t>({2, 3, 4, 15, 7, 0x8123}));
    EXPECT_EQ(filterType, -77) << "the board has no filter type to report";
    EXPECT_EQ(channel0(), untouched);

    Record record;
    // The board fills in no filter type, yet the pointer for it is still required, and leaving it
    // out is reported by its name.
    EXPECT_EQ(qxVelmarCal_ReadAfeSettings(handle, "0", &enabled, nullptr, &gainPath, &coarse, &medium,
                                          &fineX1, &fineX0p1, &offset, record.get()),
              qxtest::kIviNullPointer);
    EXPECT_THAT(record.detail(), HasSubstr(parameterEntry("filterType")));
}

TEST_F(CalBoardExportsTest, GainSettingsAndChannelNamesAreRefusedBeforeAnyWrite) {
    // The header and value are what the message must contain; the other fields are the arguments
    // that cause it. The value repeats the one that is out of range.
    struct Case {
        const char* header;
        std::uint32_t value;
        std::uint32_t gainPath;
        std::int32_t coarse;
        std::uint8_t fineX1;
    };
    const std::uint64_t handle = openCleared();
    // Each case has one bad argument, so the message can only be about that one. Gain paths 0 and
    // 3 lie just outside the accepted 1 and 2, coarse attenuation may not be 0, and fine X1 stops
    // at 15.
    for (const Case& c : {Case{"Invalid gain path", 0, 0, 1, 0}, Case{"Invalid gain path", 3, 3, 1, 0},
                          Case{"Invalid coarse attenuation", 0, 1, 0, 0},
                          Case{"Invalid fine attenuation X1", 16, 1, 1, 16}}) {
        Record record;
        EXPECT_EQ(
            qxVelmarCal_WriteGainSettings(handle, "0", c.gainPath, c.coarse, 0, c.fineX1, 0, record.get()),
            qxtest::kIviInvalidValue);
        EXPECT_THAT(record.detail(), HasSubstr(headerAndValue(c.header, c.value)));
    }
    // The export works on exactly one channel, so a list of two and a name with nothing in it are
    // refused with the same code.
    for (const char* channels : {"0,1", ""}) {
        Record record;
        EXPECT_EQ(qxVelmarCal_WriteOffsetDAC(handle, channels, 1, record.get()), qxtest::kIviBadChannelName)
            << channels;
        EXPECT_THAT(record.detail(), HasSubstr("Channel Name: "));
    }
    // The log has not been cleared since the session was opened, so this covers both loops. Only
    // the front-end write is ruled out; other kernel calls would be allowed.
    EXPECT_THAT(device->callMethods(), Not(Contains(kernelMethods::writeAnalogFrontEnd)));
}

TEST_F(CalBoardExportsTest, ReadingsComeFromTheBoard) {
    // The values are put straight into the board's state, so the readings below cannot come from
    // an earlier write through an export. Each one is different, which would expose a reading
    // taken from the wrong place.
    device->modify([](SimulatedBoardState& b) {
        b.temperatures[4] = 41.25;
        b.powers[2] = 12.5;
        b.calibrationAdcValue = 0x123456;
        b.referenceClock.phaseFrequencyDac = 0x1234;
    });
    const std::uint64_t handle = openCleared();
    double temperature = 0, power = 0;
    std::uint32_t adc = 0;
    std::uint16_t dac = 0;
    EXPECT_EQ(qxVelmarCal_ReadDeviceTemperature(handle, 4, &temperature, nullptr), 0);
    EXPECT_EQ(qxVelmarCal_ReadDevicePower(handle, 2, &power, nullptr), 0);
    EXPECT_EQ(qxVelmarCal_ReadCalADC(handle, &adc, nullptr), 0);
    EXPECT_EQ(qxVelmarCal_ReadPhaseFrequencyDAC(handle, &dac, nullptr), 0);
    EXPECT_DOUBLE_EQ(temperature, 41.25);
    EXPECT_DOUBLE_EQ(power, 12.5);
    EXPECT_EQ(adc, 0x123456u);
    EXPECT_EQ(dac, 0x1234) << "the board's value, not the preset";

    // Both values are written before either is read back, so a write that landed in the other's
    // place would be noticed.
    EXPECT_EQ(qxVelmarCal_WritePhaseFrequencyDAC(handle, 0x7777, nullptr), 0);
    EXPECT_EQ(qxVelmarCal_WriteVoltageRefAdjust(handle, 0x0ABC, nullptr), 0);
    std::uint16_t adjust = 0;
    EXPECT_EQ(qxVelmarCal_ReadPhaseFrequencyDAC(handle, &dac, nullptr), 0);
    EXPECT_EQ(qxVelmarCal_ReadVoltageRefAdjust(handle, &adjust, nullptr), 0);
    EXPECT_EQ(dac, 0x7777);
    EXPECT_EQ(adjust, 0x0ABC);
}

TEST_F(CalBoardExportsTest, FixedDacValueGoesToEveryChannelAndStopsAtTheFirstFailure) {
    const std::uint64_t handle = openCleared();
    EXPECT_EQ(qxVelmarCal_WriteFixedDacValue(handle, 0x4321, nullptr), 0);
    // A single call has to set both channels and leave both running.
    for (const std::uint32_t channel : {0u, 1u}) {
        EXPECT_EQ(board([&](const SimulatedBoardState& b) { return b.instances[channel].fixedDacValue; }),
                  0x4321);
        EXPECT_EQ(board([&](const SimulatedBoardState& b) { return b.instances[channel].state; }),
                  InstanceState::kRunning);
    }

    // From here the kernel method itself fails, and the export must hand back that same status,
    // not one of its own.
    device->failWithKernelStatus(kernelMethods::writeFixedDacValue, -52008);
    device->clearCalls();
    EXPECT_EQ(qxVelmarCal_WriteFixedDacValue(handle, 0x1111, nullptr), -52008);
    const std::vector<std::uint8_t> methods = methodsOfTheCall();
    // The failed attempt on channel 0 is logged too, so a count of 1 means the export stopped
    // there; going on to channel 1 would make it 2.
    EXPECT_EQ(std::count(methods.begin(), methods.end(), kernelMethods::writeFixedDacValue), 1)
        << "channel 1 is not written";
    // Channel 1 still has the value from the first, successful call, so a failure partway leaves
    // later channels with their old setting.
    EXPECT_EQ(board([](const SimulatedBoardState& b) { return b.instances[1].fixedDacValue; }), 0x4321);
}

// The board has no filter choice, but a wrong argument is named before that is said.
TEST_F(CalBoardExportsTest, FilterTypeSelectionIsUnsupportedOnceItsArgumentsHold) {
    const std::uint64_t handle = openCleared();
    Record sound;
    // With a good handle and channel name, nothing is left to object to but the missing feature.
    // This is the answer that the wrong arguments below must come ahead of.
    EXPECT_EQ(qxVelmarCal_SelectAfeFilterType(handle, "1", 3, sound.get()), kFeatureUnsupported);
    EXPECT_THAT(sound.detail(), HasSubstr(kNotSupportedSentence));

    // Each entry breaks one argument and expects the code for that mistake in place of the
    // unsupported one: a null name, an unknown session, and a channel that the board does not
    // have.
    const struct {
        std::uint64_t session;
        const char* channelName;
        std::int32_t code;
        const char* named;
    } wrongs[] = {{handle, nullptr, qxtest::kIviNullPointer, "Parameter Name: channelName"},
                  {kUnknownHandle, "0", qxtest::kIviInvalidSessionHandle, ""},
                  {handle, "7", static_cast<std::int32_t>(0xBFFA0020), "Channel Name: 7"}};
    for (const auto& wrong : wrongs) {
        Record record;
        EXPECT_EQ(qxVelmarCal_SelectAfeFilterType(wrong.session, wrong.channelName, 3, record.get()),
                  wrong.code);
        EXPECT_THAT(record.detail(), HasSubstr(wrong.named));
    }
    // Neither the sound call nor the wrong ones reached the kernel, as the log has been empty
    // since the session was opened.
    EXPECT_THAT(device->callMethods(), IsEmpty());
}

TEST_F(CalBoardExportsTest, ATemperatureSensorTheBoardLacksIsRefusedWithItsRange) {
    const std::uint64_t handle = openCleared();
    // Sensor 4 is the last one, so 5 is the first index refused. The -1 must survive, because a
    // failed reading leaves the caller's variable alone.
    double temperature = -1;
    Record record;
    EXPECT_EQ(qxVelmarCal_ReadDeviceTemperature(handle, 5, &temperature, record.get()),
              qxtest::kIviInvalidValue);
    EXPECT_THAT(record.detail(), HasSubstr("Parameter Name: sensorIndex"));
    EXPECT_THAT(record.detail(), HasSubstr("Maximum Value: 4"));
    EXPECT_THAT(record.detail(), HasSubstr("Requested Value: 5"));
    EXPECT_EQ(temperature, -1);
}

// Only a utility session formats; the others say so and leave the areas as they were.
TEST_F(CalBoardExportsTest, OnlyAUtilitySessionFormatsTheNonvolatileMemory) {
    const auto selfCalibrationBytes = [this] {
        return board(
            [](const SimulatedBoardState& b) { return b.area(NonvolatileArea::kSelfCalibration).bytes; });
    };
    const std::vector<std::byte> stored = selfCalibrationBytes();
    // The area must hold something to begin with, or finding it empty after the format would prove
    // nothing.
    ASSERT_FALSE(stored.empty());
    // All four kinds are refused before any kernel call, external calibration included, although
    // that kind may write the self-calibration area.
    for (const CalSessionKind kind : {CalSessionKind::kHardware, CalSessionKind::kSimulated,
                                      CalSessionKind::kSelfCal, CalSessionKind::kExternalCal}) {
        const std::uint64_t handle = openCleared(kind);
        Record record;
        EXPECT_EQ(qxVelmarCal_FormatNonvolatileMemory(handle, record.get()), kFeatureUnsupported);
        EXPECT_THAT(record.detail(), HasSubstr(kNotSupportedSentence));
        EXPECT_THAT(device->callMethods(), IsEmpty());
        EXPECT_EQ(selfCalibrationBytes(), stored);
    }

    const std::uint64_t utility = openCleared(CalSessionKind::kUtility);
    EXPECT_EQ(qxVelmarCal_FormatNonvolatileMemory(utility, nullptr), 0);
    // The match is exact: one kernel call does the whole format, and that call empties both
    // calibration areas checked below.
    EXPECT_THAT(device->callMethods(), ElementsAre(kernelMethods::formatNonvolatileMemory));
    EXPECT_THAT(selfCalibrationBytes(), IsEmpty());
    EXPECT_THAT(board([](const SimulatedBoardState& b) {
                    return b.area(NonvolatileArea::kExternalCalibration).bytes;
                }),
                IsEmpty());
}

// Both simulated boards end their EEPROM where the kernel driver ends it, and refuse a transfer past the
// end before they touch the caller's buffer.
TEST_F(CalBoardExportsTest, AnEepromTransferPastTheEndIsRefusedOnEitherSimulatedBoard) {
    // The largest 32-bit length, 4294967295, runs past the end even from offset 0. The buffer has
    // 16 bytes, so the length must be refused before any byte is copied.
    constexpr std::uint32_t kPast = std::numeric_limits<std::uint32_t>::max();
    for (const CalSessionKind kind : {CalSessionKind::kSimulated, CalSessionKind::kUtility}) {
        const std::uint64_t handle = openCleared(kind);
        std::uint8_t bytes[16] = {7};
        EXPECT_EQ(qxVelmarCal_DebugReadEEPROM(handle, 0, bytes, kPast, nullptr), kInvalidParameter);
        EXPECT_EQ(qxVelmarCal_DebugWriteEEPROM(handle, 0, bytes, kPast, nullptr), kInvalidParameter);
        // Two bytes from the last offset pass the end by one and are refused. Starting one byte
        // earlier, they are the last two bytes and the read succeeds, so the limit is exact.
        EXPECT_EQ(qxVelmarCal_DebugReadEEPROM(handle, kSimulatedEepromBytes - 1, bytes, 2, nullptr),
                  kInvalidParameter);
        EXPECT_EQ(bytes[0], 7) << "nothing read";
        EXPECT_EQ(qxVelmarCal_DebugReadEEPROM(handle, kSimulatedEepromBytes - 2, bytes, 2, nullptr), 0);
    }
}

// What a calibration procedure writes to a simulated board it reads back, for as long as the session lives;
// another simulated session has a board of its own.
TEST_F(CalBoardExportsTest, ASimulatedBoardReadsBackWhatItIsGiven) {
    using Handle = std::uint64_t;
    // A setting that can be written and read back. The reader turns all it finds into one text, so
    // settings of different types and counts can share a loop. The fresh text belongs to a new
    // board, the written one to the same board after the write.
    struct Case {
        const char* what;
        std::function<std::int32_t(Handle)> write;
        std::function<std::string(Handle)> read;
        std::string fresh;
        std::string written;
    };
    // Puts a space after each value, so 0, 9 and 8 become "0 9 8 " with a space at the end. Bytes
    // are printed as numbers and not as characters, and a bool as 0 or 1.
    const auto join = [](const auto&... values) {
        std::string text;
        ((text += std::to_string(values) + " "), ...);
        return text;
    };
    const Case cases[] = {
        {"user-data area", [](Handle h) { return qxVelmarCal_CalDataSetUserInfo(h, "bench 3", nullptr); },
         [&](Handle h) {
             // The starting values show what each call changes. On a fresh board the text becomes
             // empty, size and count become 0, and the blob keeps its three 1s. After the write,
             // size is 7, the length of "bench 3" without a terminator, but the blob has room for
             // only three bytes and gets 98, 101, 110, the letters "ben". The text and the blob
             // exports thus share one area.
             char info[64] = "#";
             std::uint32_t size = 99;
             std::uint8_t blob[3] = {1, 1, 1};
             std::uint32_t count = 99;
             EXPECT_EQ(qxVelmarCal_CalDataGetUserInfo(h, info, sizeof info, nullptr), 0);
             EXPECT_EQ(qxVelmarCal_ReadUserDataSizeFromHardware(h, &size, nullptr), 0);
             EXPECT_EQ(qxVelmarCal_ReadUserDataFromHardware(h, blob, sizeof blob, &count, nullptr), 0);
             return std::string(info) + ": " + join(size, count, blob[0], blob[1], blob[2]);
         },
         ": 0 0 1 1 1 ", "bench 3: 7 3 98 101 110 "},
        {"register", [](Handle h) { return qxVelmarCal_DebugWriteRegister(h, 0x40, 0xCAFE, nullptr); },
         [&](Handle h) {
             // Starts at 99 so that the fresh 0 must come from the board. After the write the
             // register reads 51966, which is 0xCAFE.
             std::uint32_t data = 99;
             EXPECT_EQ(qxVelmarCal_DebugReadRegister(h, 0x40, &data, nullptr), 0);
             return join(data);
         },
         "0 ", "51966 "},
        {"EEPROM",
         [](Handle h) {
             const std::uint8_t bytes[] = {9, 8, 7};
             // Only two of the three bytes are sent, and they fill the last two places of the
             // EEPROM; the third would pass the end.
             return qxVelmarCal_DebugWriteEEPROM(h, kSimulatedEepromBytes - 2, bytes, 2, nullptr);
         },
         [&](Handle h) {
             // Reading starts one byte before the written pair, which gives 0, 9, 8: the byte in
             // front is untouched.
             std::uint8_t bytes[3] = {1, 1, 1};
             EXPECT_EQ(
                 qxVelmarCal_DebugReadEEPROM(h, kSimulatedEepromBytes - 3, bytes, sizeof bytes, nullptr), 0);
             return join(bytes[0], bytes[1], bytes[2]);
         },
         "0 0 0 ", "0 9 8 "},
        {"voltage reference", [](Handle h) { return qxVelmarCal_WriteVoltageRefAdjust(h, 0x1234, nullptr); },
         [&](Handle h) {
             std::uint16_t value = 99;
             EXPECT_EQ(qxVelmarCal_ReadVoltageRefAdjust(h, &value, nullptr), 0);
             return join(value);
         },
         "0 ", "4660 "},
        {"phase/frequency DAC",
         [](Handle h) { return qxVelmarCal_WritePhaseFrequencyDAC(h, 0x1111, nullptr); },
         [&](Handle h) {
             // Unlike the other settings, this one is not 0 on a fresh board but 32768, or 0x8000.
             // The write of 0x1111 reads back as 4369.
             std::uint16_t value = 99;
             EXPECT_EQ(qxVelmarCal_ReadPhaseFrequencyDAC(h, &value, nullptr), 0);
             return join(value);
         },
         "32768 ", "4369 "},
        {"front end of channel 1",
         [](Handle h) {
             // The statuses are added so that one return value covers three writes. C++ does not
             // fix the order in which the three run, which does no harm because each sets a
             // different part of the front end.
             return qxVelmarCal_WriteGainSettings(h, "1", 2, 3, 4, 5, 6, nullptr) +
                    qxVelmarCal_WriteOutputEnabled(h, "1", true, nullptr) +
                    qxVelmarCal_WriteOffsetDAC(h, "1", 0x321, nullptr);
         },
         [&](Handle h) {
             bool enabled = false;
             std::int32_t filterType = 0, gainPath = 0, coarse = 0, medium = 0;
             std::uint8_t fineX1 = 0, fineX0p1 = 0;
             std::uint16_t offset = 0;
             EXPECT_EQ(qxVelmarCal_ReadAfeSettings(h, "1", &enabled, &filterType, &gainPath, &coarse, &medium,
                                                   &fineX1, &fineX0p1, &offset, nullptr),
                       0);
             // The filter type is read but left out of the text. The offset 0x321 appears as 801,
             // after the five gain settings 2 to 6 and the enabled flag.
             return join(enabled, gainPath, coarse, medium, fineX1, fineX0p1, offset);
         },
         "0 0 0 0 0 0 0 ", "1 2 3 4 5 6 801 "},
    };
    const Handle handle = open(CalSessionKind::kSimulated);
    // All cases run on one session, and each is read before its own write. A fresh value there
    // also shows that the writes of the earlier cases did not spill into this setting.
    for (const Case& c : cases) {
        EXPECT_EQ(c.read(handle), c.fresh) << c.what;
        EXPECT_EQ(c.write(handle), 0) << c.what;
        EXPECT_EQ(c.read(handle), c.written) << c.what;
    }
    // Opened while the first session is alive and fully written. Fresh values here show that
    // nothing is shared, and reading the first session again shows that the second did not reset
    // it.
    const Handle other = open(CalSessionKind::kSimulated);
    for (const Case& c : cases) {
        EXPECT_EQ(c.read(other), c.fresh) << c.what << " of another simulated session";
        EXPECT_EQ(c.read(handle), c.written) << c.what;
    }
}

}  // namespace qxVelmarQXFgenPlugin::caltest::boardExports
