// Calibrated settings from the session's calibration store, written to and read back from the simulated
// kernel device.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "hardware/driverProxy/KernelMethodList.h"
#include "tests/cal/CalTestSupport.h"
#include "tests/cal/NullPointerCases.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::caltest::settingsExports {
namespace {

using ::testing::HasSubstr;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A hardware session: the board's default calibration blobs loaded into its store.
class CalSettingsExportsTest : public CalFixture {
protected:
    std::uint64_t handle = open(CalSessionKind::kHardware);

    // Returns a copy, so a record taken before a call can be compared with a later one. A channel
    // number the board does not have throws from at() and fails the test.
    AnalogFrontEndRecord frontEnd(std::uint32_t channel) const {
        return device->inspect([&](const SimulatedBoardState& s) { return s.frontEnds.at(channel); });
    }
    qxvelmarkbdtypes::DigitalCorrectionSettings correction(std::uint32_t channel) const {
        return device->inspect(
            [&](const SimulatedBoardState& s) { return s.instances.at(channel).digitalCorrection; });
    }
    // Fills in the session handle and leaves the caller the arguments that vary. The result goes
    // through the reference so that a test can see whether a refused call left it alone.
    std::int32_t nullCode(const char* channel, std::int32_t gainPath, std::int32_t coarse,
                          std::int32_t medium, std::uint8_t fineX1, std::uint8_t fineX0p1,
                          std::uint32_t& code, Record& record) {
        return qxVelmarCal_GetConfigurationOffsetNullCode(handle, channel, gainPath, coarse, medium, fineX1,
                                                          fineX0p1, &code, record.get());
    }
};

TEST_F(CalSettingsExportsTest, DigitalCorrectionIsConvertedAndWrittenToTheNamedChannel) {
    // The gain field has 16384 steps per unit: 1.0 gives 0x4000 and -2.0 gives -32768, the lowest
    // 16-bit value. The offset is an 18-bit two's complement word with 2^17 steps per unit: 0.5
    // gives 0x10000, and -0.5 gives -65536, kept as 0x30000.
    const struct {
        double gain;
        double offset;
        std::int16_t gainField;
        std::uint32_t offsetField;
    } cases[] = {{-2.0, -1.0, -32768, 0x20000}, {1.0, 0.5, 0x4000, 0x10000}, {0.5, -0.5, 0x2000, 0x30000}};
    for (const auto& c : cases) {
        EXPECT_EQ(qxVelmarCal_WriteDigitalCorrectionSettings(handle, "1", c.gain, c.offset, nullptr), 0);
        EXPECT_EQ(correction(1).gain, c.gainField) << c.gain;
        EXPECT_EQ(correction(1).offset, c.offsetField) << c.offset;
    }
    // The writes named channel "1", so channel 0 must still hold its defaults.
    EXPECT_EQ(correction(0), qxvelmarkbdtypes::DigitalCorrectionSettings{});

    // The upper ends are excluded because they do not fit the fields. A gain of 2.0 would need
    // 32768, one more than a signed 16-bit field holds, and an offset of 1.0 would give 0x20000,
    // the pattern that means -1.0.
    const struct {
        double gain;
        double offset;
        const char* header;
    } refused[] = {{2.0, 0.0, "Invalid digital correction gain"},
                   {kNaN, 0.0, "Invalid digital correction gain"},
                   {1.0, 1.0, "Invalid digital correction offset"}};
    for (const auto& c : refused) {
        Record record;
        EXPECT_EQ(qxVelmarCal_WriteDigitalCorrectionSettings(handle, "7", c.gain, c.offset, record.get()),
                  qxtest::kIviInvalidValue)
            << "a bad value is reported before a bad channel name";
        EXPECT_THAT(record.detail(), HasSubstr(c.header));
    }
    // 0x2000 comes from the last accepted case, a gain of 0.5, so the refused calls wrote nothing.
    EXPECT_EQ(correction(1).gain, 0x2000);
}

TEST_F(CalSettingsExportsTest, CalibratedGainOffsetWritesTheStoredDacsAndTheComputedSettingInOrder) {
    // Distinctive values in the session's store, so that finding them on the board later proves
    // that they came from there.
    storeOf(handle).setFreqDacValue(0x8123);
    storeOf(handle).setGainDacValue(0x7001);
    bool highGain = false;
    // The results start at values the checks would reject, 0 for the amplitude and 1 for the
    // offset, so passing means that the call wrote both.
    double coercedVpp = 0.0;
    double coercedOffset = 1.0;
    const AnalogFrontEndRecord untouched = frontEnd(0);
    device->clearCalls();
    ASSERT_EQ(qxVelmarCal_WriteCalibratedGainOffset(handle, "1", true, true, false, &highGain, 1.0, 0.0, 1.0,
                                                    1e6, &coercedVpp, &coercedOffset, nullptr),
              0);
    EXPECT_TRUE(highGain);
    EXPECT_GT(coercedVpp, 0.0);
    EXPECT_EQ(coercedOffset, 0.0);
    const AnalogFrontEndRecord written = frontEnd(1);
    EXPECT_EQ(written.gainPath, 2u);
    EXPECT_EQ(written.afeFilterEnable, 0) << "sine mode switches the filter off";
    EXPECT_EQ(
        device->inspect([](const SimulatedBoardState& s) { return s.referenceClock.phaseFrequencyDac; }),
        0x8123);
    EXPECT_EQ(device->inspect([](const SimulatedBoardState& s) { return s.voltageRefAdjust; }), 0x7001);
    // The stored reference clock and voltage reference values go first, then two front-end
    // updates, the digital correction and a last front-end update. Each group ends with
    // applyWrittenSettings. The clock, voltage reference and front-end records are read before
    // they are written, while the digital correction is written without a read. A change that
    // adds, drops or moves a board call has to update this list.
    EXPECT_THAT(takeMethods(),
                ::testing::ElementsAre(
                    kernelMethods::readReferenceClockRecord, kernelMethods::prepareReferenceClockWrite,
                    kernelMethods::writeReferenceClockRecord, kernelMethods::applyWrittenSettings,
                    kernelMethods::readVoltageReferenceDac, kernelMethods::writeVoltageReferenceDac,
                    kernelMethods::applyWrittenSettings, kernelMethods::readAnalogFrontEnd,
                    kernelMethods::writeAnalogFrontEnd, kernelMethods::applyWrittenSettings,
                    kernelMethods::readAnalogFrontEnd, kernelMethods::writeAnalogFrontEnd,
                    kernelMethods::applyWrittenSettings, kernelMethods::writeDigitalCorrection,
                    kernelMethods::applyWrittenSettings, kernelMethods::readAnalogFrontEnd,
                    kernelMethods::writeAnalogFrontEnd, kernelMethods::applyWrittenSettings));
    EXPECT_EQ(frontEnd(0), untouched);

    // With the first two flags off, channel 0 takes gain path 1 with the filter on. The high-gain
    // flag is still true from the call before, so reading false shows that it was written.
    ASSERT_EQ(qxVelmarCal_WriteCalibratedGainOffset(handle, "0", false, false, false, &highGain, 1.0, 0.0,
                                                    1.0, 0.0, &coercedVpp, &coercedOffset, nullptr),
              0);
    EXPECT_FALSE(highGain);
    EXPECT_EQ(frontEnd(0).gainPath, 1u);
    EXPECT_EQ(frontEnd(0).afeFilterEnable, 1);
    double minVpp = 0.0;
    double maxVpp = 0.0;
    // Asks for the same low-gain path and impedance factor as the write above, so that the two
    // results can be compared.
    ASSERT_EQ(qxVelmarCal_GetVoltageRange(handle, "0", false, 1.0, &minVpp, &maxVpp, nullptr), 0);
    EXPECT_LE(minVpp, 1.0);
    EXPECT_GE(maxVpp, 1.0) << "the range of what was written holds the amplitude asked for";
}

// Values the board cannot produce are the caller's mistake, named with the limits of what it reaches.
TEST_F(CalSettingsExportsTest, CalibratedGainOffsetRefusesUnusableValuesBeforeAnyBoardWrite) {
    constexpr double kLargest = std::numeric_limits<double>::max();
    // The first eight rows are unusable in themselves: not finite, an amplitude that is not
    // positive, or a factor outside the range above 0 and up to 1. The others are finite but out
    // of reach. The largest double turns infinite as soon as it is scaled up, so the limits must
    // hold there too. The factor 1e-300 passes its own check, and it is the amplitude that is
    // refused.
    const struct {
        double vpp;
        double offset;
        double factor;
        double frequency;
        const char* named;
    } cases[] = {
        {kNaN, 0.0, 1.0, 0.0, "requestedVpp"},
        {0.0, 0.0, 1.0, 0.0, "requestedVpp"},
        {-1.0, 0.0, 1.0, 0.0, "requestedVpp"},
        {1.0, kInfinity, 1.0, 0.0, "requestedOffset"},
        {1.0, 0.0, 0.0, 0.0, "impedanceFactor"},
        {1.0, 0.0, -kInfinity, 0.0, "impedanceFactor"},
        {1.0, 0.0, 1.5, 0.0, "impedanceFactor"},
        {1.0, 0.0, 1.0, kNaN, "frequency"},
        // Beyond what the offset DAC or the least attenuated setting reaches.
        {1.0, 5.0, 1.0, 1e6, "requestedOffset"},
        {1.0, 1e6, 1.0, 0.0, "requestedOffset"},
        {1.0, 1e300, 1.0, 0.0, "requestedOffset"},
        {1.0, kLargest, 1.0, 0.0, "requestedOffset"},
        {1.0, -kLargest, 1.0, 0.0, "requestedOffset"},
        {1e9, 0.0, 1.0, 0.0, "requestedVpp"},
        {kLargest, 0.0, 1.0, 0.0, "requestedVpp"},
        {1.0, 0.0, 1e-300, 0.0, "requestedVpp"},
    };
    for (const auto& c : cases) {
        bool highGain = false;
        double vpp = 0.0;
        double offset = 0.0;
        Record record;
        // Cleared in each pass, so the empty list below shows that this very call was refused
        // without even a read from the board.
        device->clearCalls();
        EXPECT_EQ(qxVelmarCal_WriteCalibratedGainOffset(handle, "0", false, false, false, &highGain, c.vpp,
                                                        c.offset, c.factor, c.frequency, &vpp, &offset,
                                                        record.get()),
                  qxtest::kIviInvalidValue)
            << c.vpp << " " << c.offset << " " << c.factor << " " << c.frequency;
        EXPECT_THAT(record.elaboration(), HasSubstr(std::string("Parameter Name: ") + c.named));
        EXPECT_THAT(record.elaboration(), HasSubstr("Requested Value: "));
        EXPECT_THAT(takeMethods(), ::testing::IsEmpty());
    }
    Record offset;
    bool highGain = false;
    double coerced = 0.0;
    // Both results share one variable because neither is looked at; the call is made for the
    // limits in its elaboration.
    EXPECT_EQ(qxVelmarCal_WriteCalibratedGainOffset(handle, "0", false, false, false, &highGain, 1.0, 5.0,
                                                    1.0, 1e6, &coerced, &coerced, offset.get()),
              qxtest::kIviInvalidValue);
    EXPECT_THAT(offset.elaboration(), HasSubstr("Minimum Value: -"));
    EXPECT_THAT(offset.elaboration(), HasSubstr("Maximum Value: "));
}

// A value just past a limit is shown as given, and the limit as it is: rounded, both would read alike.
TEST_F(CalSettingsExportsTest, RefusedValuesAndTheirLimitsAreShownExactly) {
    // With six significant digits, -1.0000001 would read -1 and 1.0000001 would read 1, the same
    // as the limit it breaks. In fixed notation with six decimals, -1e-300 would read -0.000000.
    const struct {
        double vpp;
        double factor;
        std::vector<std::string> shown;
    } cases[] = {
        {-1.0000001, 1.0, {"Parameter Name: requestedVpp", "Requested Value: -1.0000001"}},
        {1.0, 1.0000001, {"Requested Value: 1.0000001", "Maximum Value: 1\n", "Minimum Value: 0\n"}},
        {1.0, -1e-300, {"Requested Value: -1e-300"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.front());
        bool highGain = false;
        double vpp = 0.0;
        double offset = 0.0;
        Record record;
        EXPECT_EQ(qxVelmarCal_WriteCalibratedGainOffset(handle, "0", false, false, false, &highGain, c.vpp,
                                                        0.0, c.factor, 0.0, &vpp, &offset, record.get()),
                  qxtest::kIviInvalidValue);
        // The added newline lets an expected "Maximum Value: 1\n" match on the last line too. With
        // the newline in the pattern, a limit of 10 or 1.5 does not pass for 1.
        for (const std::string& shown : c.shown)
            EXPECT_THAT(record.elaboration() + "\n", HasSubstr(shown));
    }
}

TEST_F(CalSettingsExportsTest, VoltageRangeChecksTheImpedanceFactorFirstAndScalesByIt) {
    // The two numbers lie just outside the range 0.5 to 1.0, whose ends are accepted further down.
    // This range is narrower than the one for writing a calibrated gain and offset, which takes
    // factors below 0.5 as well.
    for (const double factor : {0.49, 1.01, kNaN}) {
        Record record;
        double minVpp = 0.0;
        double maxVpp = 0.0;
        EXPECT_EQ(qxVelmarCal_GetVoltageRange(987654, "0", false, factor, &minVpp, &maxVpp, record.get()),
                  qxtest::kIviInvalidValue)
            << "even with an unknown handle: " << factor;
        EXPECT_THAT(record.detail(), HasSubstr("Requested Value: "));
    }
    double minHalf = 0.0, maxHalf = 0.0, minFull = 0.0, maxFull = 0.0;
    ASSERT_EQ(qxVelmarCal_GetVoltageRange(handle, "1", false, 0.5, &minHalf, &maxHalf, nullptr), 0);
    ASSERT_EQ(qxVelmarCal_GetVoltageRange(handle, "1", false, 1.0, &minFull, &maxFull, nullptr), 0);
    EXPECT_GT(maxFull, minFull);
    // Both limits are proportional to the factor: a full maximum of 12 would be 6 at a factor of
    // 0.5.
    EXPECT_DOUBLE_EQ(maxHalf * 2.0, maxFull);
    EXPECT_DOUBLE_EQ(minHalf * 2.0, minFull);
}

TEST_F(CalSettingsExportsTest, OffsetNullCodeReadsTheGainPathsTableInACopyOfTheStore) {
    // High-gain mid-code offsets that shift the codes of every medium setting above 0.
    const float fine[16] = {};
    const float mid[4] = {-0.01f, -0.01f, -0.01f, -0.01f};
    // Changes the data for gain path 2 of channel "0" and leaves the derived codes stale. The null
    // code therefore has to be derived again from the new offsets, or the high-gain result below
    // would not differ.
    ASSERT_EQ(qxVelmarCal_CalDataSetOffsetData(handle, "0", 2, fine, 16, mid, 4, nullptr, 0, nullptr), 0);
    ASSERT_TRUE(storeOf(handle).derivedDataStale);

    std::uint32_t code = 0;
    // Gain path 2 alone selects the high-gain table; other numbers, even 7, fall back to the
    // low-gain one instead of being refused. Its code here is 0x8000, the middle of a 16-bit
    // range.
    for (const std::int32_t gainPath : {0, 1, 7}) {
        Record record;
        EXPECT_EQ(nullCode("0", gainPath, 1, 1, 0, 0, code, record), 0);
        EXPECT_EQ(code, 0x8000u) << "gain path " << gainPath << " reads the low-gain table";
    }
    Record record;
    EXPECT_EQ(nullCode("0", 2, 1, 1, 0, 0, code, record), 0);
    // Kept because the next calls overwrite the variable. The loop then compares the other coarse
    // settings with this result for coarse setting 1.
    const std::uint32_t highGainCode = code;
    EXPECT_NE(highGainCode, 0x8000u);
    for (const std::int32_t coarse : {0, 2, 3, 4}) {
        EXPECT_EQ(nullCode("0", 2, coarse, 1, 0, 0, code, record), 0);
        EXPECT_EQ(code, highGainCode) << "every coarse block repeats the table: " << coarse;
    }
    // The fine table has 16 entries, so part 15 is the last one and this pair is the highest that
    // is accepted.
    EXPECT_EQ(nullCode("0", 2, 1, 1, 3, 1, code, record), 0) << "fine part 15";
    EXPECT_TRUE(storeOf(handle).derivedDataStale) << "the session's store is left as it was";
}

TEST_F(CalSettingsExportsTest, OffsetNullCodeRefusesABadAttenuationBeforeTheChannelName) {
    // Coarse runs from 0 to 4, and medium settings of 5 and above are refused. For the fine pair,
    // 3 with 1 is accepted in the test above but 3 with 2 is not, and the second of the two is
    // then named.
    const struct {
        std::int32_t coarse;
        std::int32_t medium;
        std::uint8_t fineX1;
        std::uint8_t fineX0p1;
        const char* parameter;
    } cases[] = {{-1, 0, 0, 0, "coarseAtten"}, {5, 0, 0, 0, "coarseAtten"},   {1, 5, 0, 0, "mediumAtten"},
                 {1, 7, 0, 0, "mediumAtten"},  {1, -1, 0, 0, "mediumAtten"},  {1, 0, 40, 0, "fineAttenX1"},
                 {1, 0, 4, 0, "fineAttenX1"},  {1, 0, 3, 2, "fineAttenX0p1"}, {1, 0, 0, 32, "fineAttenX0p1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameter);
        Record record;
        // A value the call would have to overwrite, so finding 7 afterwards proves that a refusal
        // leaves the output alone.
        std::uint32_t code = 7;
        // Channel "9" does not exist, so naming the attenuation shows that it is checked before
        // the channel.
        EXPECT_EQ(nullCode("9", 1, c.coarse, c.medium, c.fineX1, c.fineX0p1, code, record),
                  qxtest::kIviInvalidValue);
        EXPECT_THAT(record.detail(), HasSubstr(std::string("Parameter Name: ") + c.parameter));
        EXPECT_THAT(record.detail(), HasSubstr("Maximum Value: "));
        EXPECT_EQ(code, 7u);
    }
    Record both;
    std::uint32_t code = 0;
    EXPECT_EQ(nullCode("", 1, 1, 0, 0, 0, code, both), static_cast<std::int32_t>(0xBFFA0054))
        << "the empty name names both channels of the board";
}

TEST_F(CalSettingsExportsTest, StoreQueriesReportChannelsGainDacAndWorstCaseAttenuation) {
    std::uint32_t channels = 0;
    EXPECT_EQ(qxVelmarCal_GetNumberOfChannels(handle, &channels, nullptr), 0);
    EXPECT_EQ(channels, 2u);
    storeOf(handle).setGainDacValue(0xFFFE);
    std::uint32_t gainDac = 0;
    EXPECT_EQ(qxVelmarCal_CalDataGetGainDacCode(handle, &gainDac, nullptr), 0);
    EXPECT_EQ(gainDac, 0xFFFEu);

    // An external calibration session is used because its store holds no attenuation records,
    // unlike that of the hardware session.
    const std::uint64_t empty = open(CalSessionKind::kExternalCal);
    // Starts away from 0, so that the expected 0 must have been written by the call.
    double worst = 1.0;
    EXPECT_EQ(qxVelmarCal_GetWorstCaseFullScaleACAttenuation(empty, &worst, nullptr), 0);
    EXPECT_EQ(worst, 0.0) << "no attenuation records";
}

TEST_F(CalSettingsExportsTest, NullOutputsAreNamedBeforeTheSessionIsLookedUp) {
    bool flag = false;
    double value = 0.0;
    std::uint32_t number = 0;
    // No session has this handle. A report that names the null parameter instead of the handle
    // proves that the pointers are checked first.
    const std::uint64_t unknown = 987654;
    expectNullPointersNamed({
        {"channelName",
         [&](auto* s) { return qxVelmarCal_WriteDigitalCorrectionSettings(unknown, nullptr, 1.0, 0.0, s); }},
        {"usingHighGainPath",
         [&](auto* s) {
             return qxVelmarCal_WriteCalibratedGainOffset(unknown, "0", false, false, false, nullptr, 1.0,
                                                          0.0, 1.0, 0.0, &value, &value, s);
         }},
        {"coercedOffset",
         [&](auto* s) {
             return qxVelmarCal_WriteCalibratedGainOffset(unknown, "0", false, false, false, &flag, 1.0, 0.0,
                                                          1.0, 0.0, &value, nullptr, s);
         }},
        {"maxVpp",
         [&](auto* s) { return qxVelmarCal_GetVoltageRange(unknown, "0", false, 1.0, &value, nullptr, s); }},
        {"numberOfChannels", [&](auto* s) { return qxVelmarCal_GetNumberOfChannels(unknown, nullptr, s); }},
        {"offsetDacNullCode",
         [&](auto* s) {
             return qxVelmarCal_GetConfigurationOffsetNullCode(unknown, "0", 1, 1, 0, 0, 0, nullptr, s);
         }},
        {"gainDacCode", [&](auto* s) { return qxVelmarCal_CalDataGetGainDacCode(unknown, nullptr, s); }},
        {"worstCaseFullScaleACAttenuation",
         [&](auto* s) { return qxVelmarCal_GetWorstCaseFullScaleACAttenuation(unknown, nullptr, s); }},
    });
    // The same handle with a valid pointer gets the session error, so the cases above did not pass
    // merely because the handle goes unchecked.
    EXPECT_EQ(qxVelmarCal_GetNumberOfChannels(unknown, &number, nullptr), qxtest::kIviInvalidSessionHandle);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::caltest::settingsExports
