/*
 * Checks the path from a requested amplitude and offset to the board's settings: gain path,
 * attenuation code, offset DAC code and digital correction for each frequency. Most tests send a
 * Request through the fixture's calculate, which passes it to the store and gathers the outputs in
 * Settings. The attenuator is set to the last code that still leaves enough signal, and the
 * digital gain takes off the remainder. The reported amplitudes and offsets are those the rounded
 * codes produce, not the ones requested. Other tests call the store directly for the gain path
 * choice, voltage ranges, refusal callbacks and damaged tables.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "qxVelmarCalData/VelmarCalData.h"
#include "qxVelmarCalData/settings/GainAndOffsetSettingsCalculator.h"
#include "tests/qxVelmarCalData/CalDataTestSupport.h"

namespace qxvelmarcaldata {
namespace {

using qxvelmarkbdtypes::AfeGainSettings;
using qxvelmarkbdtypes::DigitalCorrectionSettings;
using testing::afeSetting;
using testing::detailOfFailure;
using ::testing::HasSubstr;

// NaN fails ordinary comparisons, so it appears in several tests to show which way each decision
// falls.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The default map's offset slope as stored.
constexpr double kSlope = static_cast<double>(0.000142f);

// Takes 6.25 as 0 dB, the low-gain full scale at code 0. For example, -12.8 dB gives about 1.43.
double amplitudeAtDB(double dB) {
    return 6.25 * std::pow(10.0, dB / 20.0);
}

// The defaults ask for full scale on channel 0 with no offset, so a test names only what it
// changes. Designated initializers must follow declaration order, so moving a field breaks the
// calls that name several.
struct Request {
    std::uint32_t channel = 0;
    bool highGain = false;
    bool allowCoarseWithHighGain = true;
    bool useLowGainRange = true;
    std::vector<double> frequencies{1e6};
    double amplitude = 6.25;
    double offset = 0.0;
    double digitalGainScale = 1.0;
    double outputScale = 1.0;
    bool respectVoltageLimits = false;
};

struct Settings {
    AfeGainSettings configuration{};
    std::uint16_t offsetDacCode = 0;
    std::vector<DigitalCorrectionSettings> corrections;
    std::vector<double> amplitudes;
    std::vector<double> offsets;
};

// The default map for two channels.
class GainAndOffsetSettingsCalculatorTest : public ::testing::Test {
protected:
    Settings calculate(const Request& r) {
        Settings s;
        store_.calculateGainAndOffsetSettings(
            r.channel, r.highGain, r.allowCoarseWithHighGain, r.useLowGainRange, r.frequencies, r.amplitude,
            r.offset, r.digitalGainScale, r.outputScale, r.respectVoltageLimits, s.configuration,
            s.offsetDacCode, s.corrections, s.amplitudes, s.offsets);
        return s;
    }

    // A flat correction of `dB` at every frequency and code of channel 0.
    void setFlatCorrection(double dB) {
        // One element for each of the two channels in the store.
        store_.getChannelFlatnessCorrectionCoefficients().resize(2);
        // Only the constant term is set, so the correction does not vary with frequency.
        const double base[] = {dB, 0, 0};
        // Sized for the largest list, 16 fine steps of 3 coefficients. The shorter medium and
        // coarse lists read the same zeros.
        const std::vector<double> zeros(16 * 3, 0.0);
        store_.setFlatnessCorrectionCoefficients(0, base, 3, zeros.data(), zeros.data(), 16, zeros.data(), 5,
                                                 zeros.data(), 4);
    }

    VelmarCalData store_ = createDefaultCalData({0, 1});
};

struct ComparisonCase {
    double a;
    double b;
    int result;
};

TEST_F(GainAndOffsetSettingsCalculatorTest, CompareValuesHasARelativeToleranceOfOnePpm) {
    // 1.0000005 differs from 1.0 by half a millionth and counts as equal. Near zero a purely
    // relative tolerance would shrink to nothing, yet 5e-7 still equals 0.0 and 2e-6 does not. NaN
    // on either side gives 1, so the result is not antisymmetric and does not suit sorting.
    const ComparisonCase cases[] = {
        {1.0, 1.0000005, 0}, {1.0, 1.00001, -1}, {0.0, 5e-7, 0},  {0.0, 2e-6, -1}, {2e-6, 0.0, 1},
        {kNaN, 1.0, 1},      {1.0, kNaN, 1},     {-1.0, 1.0, -1}, {-0.0, 0.0, 0},
    };
    for (const ComparisonCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(GainAndOffsetSettingsCalculator::compareValues(c.a, c.b), c.result);
    }
}

struct GainPathCase {
    bool forceHighGain;
    bool respectVoltageLimits;
    double amplitude;
    double factor;
    bool highGain;
};

TEST_F(GainAndOffsetSettingsCalculatorTest, HighGainIsChosenOnlyAboveTheLowGainLimit) {
    // The rows fit limits of 5.5 with voltage limits respected and 6.25 without. 5.5000049 and
    // 6.2500031 exceed them by less than a millionth and stay on low gain. The amplitude is
    // divided by the factor first, so 5.6 with factor 2.0 counts as 2.8. NaN in either value
    // selects low gain.
    const GainPathCase cases[] = {
        {false, true, 5.5000049, 1.0, false}, {false, true, 5.6, 1.0, true},
        {false, true, 5.6, 2.0, false},       {false, false, 6.2500031, 1.0, false},
        {false, false, 6.3, 1.0, true},       {false, true, kNaN, 1.0, false},
        {false, true, 6.0, kNaN, false},      {true, true, 0.0, 1.0, true},
    };
    for (const GainPathCase& c : cases) {
        SCOPED_TRACE(c.amplitude);
        // Starts from the opposite answer, so an output left unwritten fails the check.
        bool highGain = !c.highGain;
        store_.chooseGainPath(0, c.forceHighGain, true, c.respectVoltageLimits, highGain, c.amplitude,
                              c.factor);
        EXPECT_EQ(highGain, c.highGain);
    }
    bool highGain = false;
    // The store holds channels 0 and 1. Forcing high gain does not skip the channel check.
    detailOfFailure([&] { store_.chooseGainPath(2, true, true, true, highGain, 1.0, 1.0); }, 0xBFFA9063);
}

TEST_F(GainAndOffsetSettingsCalculatorTest, FullScaleNeedsNoAttenuationOrDigitalCorrection) {
    const Settings s = calculate({.frequencies = {1e6, 2e6}});
    EXPECT_EQ(s.configuration, afeSetting(1, 0, 0, 0));
    EXPECT_EQ(s.offsetDacCode, 0x8000);
    ASSERT_EQ(s.corrections.size(), 2u);
    // 0x4000 is a digital gain of 1.0, the scale being 16384 per unit.
    EXPECT_EQ(s.corrections[1].gain, 0x4000);
    EXPECT_EQ(s.corrections[1].offset, 0u);
    EXPECT_EQ(s.amplitudes, (std::vector<double>{6.25, 6.25}));
    EXPECT_EQ(s.offsets, (std::vector<double>{0.0, 0.0}));
}

TEST_F(GainAndOffsetSettingsCalculatorTest, HalfScaleAttenuatesThenCorrectsDigitally) {
    const Settings s = calculate({.amplitude = 3.125});
    // Code 37: medium 2 and fine step 5, -5.916 dB, the last code not below -6.02 dB.
    EXPECT_EQ(s.configuration, afeSetting(1, 2, 1, 0));
    ASSERT_EQ(s.corrections.size(), 1u);
    // Code 37 leaves the signal about 0.10 dB too high, and 10^(-0.10 / 20) is 0.988.
    EXPECT_NEAR(s.corrections[0].gain / 16384.0, 0.988, 0.001);
    // The tolerance is one step of the digital gain at full scale.
    EXPECT_NEAR(s.amplitudes[0], 3.125, 6.25 / 16384);
}

struct SearchCase {
    double wantedDB;
    bool respectVoltageLimits;
    AfeGainSettings configuration;
};

TEST_F(GainAndOffsetSettingsCalculatorTest, RespectingVoltageLimitsSkipsBarredCodes) {
    const SearchCase cases[] = {
        {-12.8, false, afeSetting(2, 0, 0, 0)},  // code 80
        {-12.8, true, afeSetting(1, 4, 3, 0)},   // codes 80..86 barred: code 79
        {-14.0, true, afeSetting(2, 0, 1, 4)},   // code 87, beyond the barred run
    };
    // At -14.0 dB, code 87 gives about -13.91 dB and code 88 would fall to about -14.07, below the
    // request. Skipping barred codes therefore moves the result back to 79 only when no allowed
    // code lies between.
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.wantedDB);
        const Settings s = calculate(
            {.amplitude = amplitudeAtDB(c.wantedDB), .respectVoltageLimits = c.respectVoltageLimits});
        EXPECT_EQ(s.configuration, c.configuration);
    }
}

TEST_F(GainAndOffsetSettingsCalculatorTest, NonPositiveAmplitudesEndOnTheLastCandidate) {
    // The logarithm of zero is minus infinity, so no code is too weak and the search runs to code
    // 319.
    Settings s = calculate({.amplitude = 0.0});
    EXPECT_EQ(s.configuration, afeSetting(4, 4, 3, 0));
    EXPECT_EQ(s.corrections[0].gain, 0);
    EXPECT_EQ(s.amplitudes[0], 0.0);
    // Without coarse attenuation on the high-gain path the candidates stop at code 79. A negative
    // amplitude ends with gain 0, not with an inverted signal.
    s = calculate({.highGain = true, .allowCoarseWithHighGain = false, .amplitude = -1.0});
    EXPECT_EQ(s.configuration, afeSetting(1, 4, 3, 0));
    EXPECT_EQ(s.corrections[0].gain, 0);
    EXPECT_EQ(s.amplitudes[0], 0.0);
}

struct OffsetCase {
    double wantedDB;
    double slopes;
    std::uint16_t code;
};

TEST_F(GainAndOffsetSettingsCalculatorTest, OffsetsRoundToWholeStepsAwayFromZero) {
    // The attenuation of code 80 as a voltage ratio, about 0.229.
    const double coarseFactor = std::pow(10.0, static_cast<double>(-12.79f) / 20.0);
    // The wanted offset is given in DAC steps as seen at the output. Coarse attenuation also
    // shrinks the offset, so the last row needs 1.6 steps at the DAC, not 1.6 x 0.229, and rounds
    // to 2.
    const OffsetCase cases[] = {
        {0.0, 1.5, 0x8002},     {0.0, -1.5, 0x8000 - 2}, {0.0, 0.49, 0x8000},
        {0.0, 32767.4, 0xFFFF}, {0.0, -32768.0, 0x0000}, {-12.8, 1.6 * coarseFactor, 0x8002},
    };
    for (const OffsetCase& c : cases) {
        SCOPED_TRACE(c.slopes);
        const Settings s = calculate({.amplitude = amplitudeAtDB(c.wantedDB), .offset = c.slopes * kSlope});
        EXPECT_EQ(s.offsetDacCode, c.code);
        const double steps = static_cast<double>(static_cast<int>(c.code) - 0x8000);
        // The reported offset comes from the rounded code: a request for 1.5 steps is reported as
        // 2.
        EXPECT_NEAR(s.offsets[0], steps * kSlope * (c.wantedDB == 0.0 ? 1.0 : coarseFactor), 1e-12);
    }
}

TEST_F(GainAndOffsetSettingsCalculatorTest, OffsetsBeyondTheDacAreRefusedNotWrapped) {
    // The first two are one step past the highest and lowest codes. The largest double overflows
    // to infinity when divided by the slope, so the range must be checked before any conversion to
    // an integer.
    for (double offset : {32768.0 * kSlope, -32769.0 * kSlope, 1e12 * kSlope, kNaN,
                          std::numeric_limits<double>::max(), -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(offset);
        EXPECT_THAT(detailOfFailure([&] { calculate({.offset = offset}); }, 0xBFFA9178),
                    HasSubstr("offset DAC code out of range"));
    }
}

// What a caller's refusals are told: the offsets of the DAC's end codes at the attenuation chosen, and the
// amplitude at which the least attenuated setting needs a digital gain of exactly 1, all at the load.
struct ToldLimits {
    // Static members let the callbacks below hand values out without captures. They keep their
    // values between calls, so a check means something only after the matching refusal.
    static inline double highestAmplitude = 0.0;
    static inline double lowestOffset = 0.0;
    static inline double highestOffset = 0.0;
    static inline double requested = 0.0;
};

// Both callbacks throw, which ends the calculation, and std::invalid_argument sets these refusals
// apart from the store's own errors.
constexpr LevelRefusals kRecordingRefusals{
    [](double highest, double requested) {
        ToldLimits::highestAmplitude = highest;
        ToldLimits::requested = requested;
        throw std::invalid_argument("amplitude");
    },
    [](double lowest, double highest, double requested) {
        ToldLimits::lowestOffset = lowest;
        ToldLimits::highestOffset = highest;
        ToldLimits::requested = requested;
        throw std::invalid_argument("offset");
    },
};

TEST_F(GainAndOffsetSettingsCalculatorTest, LevelsBeyondReachAreToldWithWhatTheBoardReaches) {
    Settings s;
    const auto calculateRefusing = [&](double amplitude, double offset, double outputScale) {
        store_.calculateGainAndOffsetSettings(0, false, true, true, {1e6}, amplitude, offset, 1.0,
                                              outputScale, false, s.configuration, s.offsetDacCode,
                                              s.corrections, s.amplitudes, s.offsets, kRecordingRefusals);
    };
    // At an output scale of 0.5 this request is also too large in amplitude, 6.25 against 3.125,
    // yet the offset refusal is the one raised. The offset is thus checked before the amplitude.
    EXPECT_THROW(calculateRefusing(6.25, 5.0, 0.5), std::invalid_argument);
    EXPECT_NEAR(ToldLimits::lowestOffset, -32768.0 * kSlope * 0.5, 1e-9);
    EXPECT_NEAR(ToldLimits::highestOffset, 32767.0 * kSlope * 0.5, 1e-9);
    EXPECT_EQ(ToldLimits::requested, 5.0);

    EXPECT_THROW(calculateRefusing(1e9, 0.0, 0.5), std::invalid_argument);
    EXPECT_NEAR(ToldLimits::highestAmplitude, 6.25 * 0.5, 1e-9);
    EXPECT_EQ(ToldLimits::requested, 1e9);
    // Uses the limit told by the refusal just above, so the two calls must stay in this order.
    EXPECT_NO_THROW(calculateRefusing(ToldLimits::highestAmplitude, 0.0, 0.5))
        << "the limit itself is reached";
}

TEST_F(GainAndOffsetSettingsCalculatorTest, OutputScaleAndDigitalGainScaleApply) {
    // Both levels are divided by the output scale: 12.5 becomes 6.25, and 3 offset steps become
    // 1.5, rounded to 2. The reported offset is scaled back up, giving 2 x 2 = 4 steps.
    Settings s = calculate({.amplitude = 12.5, .offset = 3 * kSlope, .outputScale = 2.0});
    EXPECT_EQ(s.configuration, afeSetting(1, 0, 0, 0));
    EXPECT_EQ(s.offsetDacCode, 0x8002);
    EXPECT_EQ(s.amplitudes[0], 12.5);
    EXPECT_NEAR(s.offsets[0], 4 * kSlope, 1e-15);

    // 1.5 x 0x4000 is 0x6000. The scale is applied after the attenuation is chosen, so it may
    // raise the digital gain above 1.
    s = calculate({.digitalGainScale = 1.5});
    EXPECT_EQ(s.corrections[0].gain, 0x6000);
    EXPECT_EQ(s.amplitudes[0], 1.5 * 6.25);
    // -2.0 lands on -0x8000, the lowest signed 16-bit value. +2.0 would need 0x8000, one above the
    // highest, and gives gain 0 instead, as NaN does.
    s = calculate({.digitalGainScale = -2.0});
    EXPECT_EQ(s.corrections[0].gain, -0x8000);
    for (double scale : {2.0, kNaN}) {
        s = calculate({.digitalGainScale = scale});
        EXPECT_EQ(s.corrections[0].gain, 0);
        EXPECT_EQ(s.amplitudes[0], 0.0);
    }
}

TEST_F(GainAndOffsetSettingsCalculatorTest, SineModeKeepsHeadroomForTheFlatnessCorrection) {
    setFlatCorrection(1.0);
    // Turning off the low-gain range brings the flatness correction in. Code 31 is about -4.96 dB,
    // or -5.96 less the 1 dB, while code 32 would reach about -6.12.
    const Settings s =
        calculate({.useLowGainRange = false, .frequencies = {1e6, 5e6, 70e6}, .amplitude = 3.125});
    // Code 31 (medium 1, fine step 15) is the last whose gain less the 1 dB maximum is not below -6.02 dB.
    EXPECT_EQ(s.configuration, afeSetting(1, 1, 3, 0));
    ASSERT_EQ(s.amplitudes.size(), 3u);
    for (double amplitude : s.amplitudes)
        EXPECT_NEAR(amplitude, 3.125, 6.25 / 16384);
    EXPECT_LT(s.corrections[0].gain, 0x4000);

    // At full scale even code 0 falls 1 dB short, and making that up would take a digital gain
    // above 1.
    EXPECT_THAT(detailOfFailure([&] { calculate({.useLowGainRange = false}); }, 0xBFFA9063),
                HasSubstr("bad cal constants resulting in bad digitalCorrectionGain"));
}

TEST_F(GainAndOffsetSettingsCalculatorTest, VoltageRangeReachesFromTheNextCodeToItsOwnFullScale) {
    // No valid range is negative, so -1 reveals an output that was not written.
    double minVpp = -1;
    double maxVpp = -1;
    store_.getVoltageRange(0, false, afeSetting(0, 0, 0, 0), false, minVpp, maxVpp);
    EXPECT_EQ(maxVpp, 6.25);
    // The lower end is the level of code 1, one fine step down, so neighbouring codes leave no
    // gap. The last code has no neighbour and reaches down to 0.
    EXPECT_DOUBLE_EQ(minVpp, amplitudeAtDB(static_cast<double>(-0.16f)));
    store_.getVoltageRange(0, false, afeSetting(4, 4, 3, 0), false, minVpp, maxVpp);
    EXPECT_EQ(minVpp, 0.0);
    EXPECT_GT(maxVpp, 0.0);

    setFlatCorrection(1.0);
    store_.getVoltageRange(0, true, afeSetting(1, 0, 0, 0), true, minVpp, maxVpp);
    EXPECT_DOUBLE_EQ(maxVpp, 6.25 * std::pow(10.0, (static_cast<double>(12.575f) - 1.0) / 20.0));

    detailOfFailure([&] { store_.getVoltageRange(0, false, afeSetting(5, 0, 0, 0), false, minVpp, maxVpp); },
                    0xBFFA9178);
}

// Derived tables changed behind the store's back (their members are public) are not read past.
TEST_F(GainAndOffsetSettingsCalculatorTest, IncompleteDerivedTablesAreRefusedNotReadPast) {
    const std::pair<void (*)(VelmarCalData&), std::uint32_t> truncations[] = {
        {[](VelmarCalData& s) {
             s.selfCalData.dcCalInfo.residualGains[0].lowGainAttenuationTable.resize(40);
         },
         0xBFFA9063},
        {[](VelmarCalData& s) {
             s.selfCalData.dcCalInfo.channelOffsetMeasurements[0].lowGainOffsetTable.resize(40);
         },
         0xBFFA9063},
        {[](VelmarCalData& s) {
             s.externalCalData.flatnessCorrectionCalData.channelFlatnessCorrectionCoefficients[0]
                 .lowGainMaxima.resize(40);
         },
         0xBFFA9095},
        {[](VelmarCalData& s) {
             s.externalCalData.flatnessCorrectionCalData.channelFlatnessCorrectionCoefficients[0]
                 .lowGainPolynomials.resize(40);
         },
         0xBFFA9095},
    };
    for (const auto& [truncate, code] : truncations) {
        VelmarCalData store = createDefaultCalData({0});
        // The derived tables must be built before they are cut short, or there would be nothing to
        // truncate.
        store.rebuildDerivedData();
        truncate(store);
        Settings s;
        // 0.01 is about -56 dB, far beyond the 40 entries left, and the false fourth argument
        // makes the calculation use the flatness tables too.
        detailOfFailure(
            [&] {
                store.calculateGainAndOffsetSettings(0, false, true, false, {1e6}, 0.01, 0.0, 1.0, 1.0, false,
                                                     s.configuration, s.offsetDacCode, s.corrections,
                                                     s.amplitudes, s.offsets);
            },
            code);
    }
}

TEST_F(GainAndOffsetSettingsCalculatorTest, AMissingHighGainOffsetTableIsRefused) {
    // Missing high-gain voltages are accepted only with a gain of 0 dB. With another gain,
    // building the tables would already fail and the low-gain request below could not succeed.
    store_.getChannelAttenuations()[0].highGainDB = 0.0f;
    store_.getChannelOffsetMeasurements()[0].highGainMidCodeVoltages = OffsetMeasurements{};
    detailOfFailure([&] { calculate({.highGain = true}); }, 0xBFFA9063);
    EXPECT_EQ(calculate({}).offsetDacCode, 0x8000);
}

}  // namespace
}  // namespace qxvelmarcaldata
