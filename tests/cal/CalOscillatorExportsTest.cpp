// The oscillator exports on every channel of the simulated kernel device.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "hardware/components/engine/NcoWaveformTables.h"
#include "hardware/driverProxy/KernelMethodList.h"
#include "hardware/driverProxy/VelmarRequestLayouts.h"
#include "tests/cal/CalTestSupport.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::caltest::oscillatorExports {
namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The largest positive value of an 18-bit two's complement word: 2^17 - 1 = 0x1FFFF.
constexpr std::uint32_t kFullScaleWord = 131071;
// Unsigned negation wraps to 0xFFFE0001 and the mask keeps the low 18 bits, 0x20001, which read as
// 18-bit two's complement is -131071.
constexpr std::uint32_t kNegativeFullScaleWord = (0u - kFullScaleWord) & 0x3FFFF;

// The members are initialized in declaration order: the handle must exist before the device
// information is read through it, and the clock is computed from that information, so they cannot
// be reordered. The helpers return copies of the board's state, so a result kept before a call can
// be compared with the state after it.
class CalOscillatorExportsTest : public CalFixture {
protected:
    std::uint64_t handle = open(CalSessionKind::kExternalCal);
    const DeviceInfoRecord info = sessionOf(handle).getHardware()->getDeviceInfoRecord();
    // The oscillator clock: sample rate times rate multiplier.
    const double clock = info.dataClockFrequency * info.samplesPerCycle;

    std::vector<Method26Settings> oscillators() const {
        return device->inspect([](const SimulatedBoardState& s) {
            std::vector<Method26Settings> settings;
            for (const SimulatedInstance& instance : s.instances)
                settings.push_back(instance.oscillator);
            return settings;
        });
    }
    std::vector<std::vector<std::uint32_t>> tables() const {
        return device->inspect([](const SimulatedBoardState& s) {
            std::vector<std::vector<std::uint32_t>> buffers;
            for (const SimulatedInstance& instance : s.instances)
                buffers.push_back(instance.ncoBuffer);
            return buffers;
        });
    }
    // The channels that the calls since the last look addressed with `method`, in order.
    std::vector<std::uint32_t> channelsOf(std::uint8_t method) const {
        std::vector<std::uint32_t> channels;
        // Reads the call list without emptying it, so a later takeMethods still sees the same
        // calls. It fits only methods whose input, read as a ValueIn block, holds the channel.
        for (const SimulatedBoardCall& call : device->calls())
            if (call.method == method)
                channels.push_back(call.inputAs<kernelBlocks::ValueIn>().value);
        return channels;
    }
};

TEST_F(CalOscillatorExportsTest, FrequencyWriteSetsTheWordsOnEveryChannelAndEndsSquareWaveMode) {
    // Twice the larger limit keeps the edges clear of both. The period is then ten edges, so each
    // half at 50 percent duty lasts five and has room for its ramp: an edge of 10 ns gives 10 MHz.
    const double edge = 2.0 * std::max(info.minimumRiseTimeAllowed, info.frontEndRiseTime);
    ASSERT_EQ(qxVelmarCal_WriteNcoSquareWave(handle, true, 0.1 / edge, 90.0, edge, edge, 50.0, nullptr), 0);
    EXPECT_THAT(oscillators(), Each(::testing::Field(&Method26Settings::useSquareWave, 1)));
    // A quarter turn is 2^19, so a full turn is 2^21 phase steps.
    EXPECT_THAT(oscillators(), Each(::testing::Field(&Method26Settings::ncoPhase, 1u << 19)));

    device->clearCalls();
    ASSERT_EQ(qxVelmarCal_WriteNcoFrequency(handle, clock / 4, nullptr), 0);
    // All other fields are zero, so the comparison also proves that the square-wave flag and the
    // phase of 2^19 are gone. A quarter of the clock becomes 2^46, a quarter of 2^48.
    Method26Settings expected{};
    expected.ncoFrequency = std::uint64_t{1} << 46;
    EXPECT_THAT(oscillators(), ElementsAre(expected, expected));
    EXPECT_THAT(channelsOf(kernelMethods::writeOscillatorBlock), ElementsAre(0u, 1u));
    EXPECT_THAT(channelsOf(kernelMethods::writeNcoBuffer), IsEmpty()) << "the table is not written";
}

TEST_F(CalOscillatorExportsTest, FrequenciesOutsideTheOscillatorsRangeChangeNoChannel) {
    // Puts a non-default setting in place, so that a refused call which cleared the oscillators
    // would show in the last comparison.
    ASSERT_EQ(qxVelmarCal_WriteNcoFrequency(handle, clock / 8, nullptr), 0);
    const std::vector<Method26Settings> before = oscillators();
    const double minimum = info.ncoFrequencyLimits[0];
    // Half the clock is itself refused. The third value is below the range even for a minimum of
    // zero, where it is -1. NaN compares false with both limits, so a check that only asks "too
    // low or too high" would let it through.
    for (const double frequency :
         {clock * 0.6, clock / 2, minimum / 2 - 1.0, std::numeric_limits<double>::quiet_NaN()}) {
        Record record;
        device->clearCalls();
        EXPECT_EQ(qxVelmarCal_WriteNcoSineWave(handle, true, frequency, 0.0, record.get()),
                  qxtest::kIviInvalidValue)
            << frequency;
        for (const char* usage : {"Minimum Value: ", "Maximum Value: ", "Requested Value: "})
            EXPECT_THAT(record.detail(), HasSubstr(usage));
        EXPECT_THAT(takeMethods(), IsEmpty());
    }
    EXPECT_EQ(oscillators(), before);
}

TEST_F(CalOscillatorExportsTest, SineWaveFoldsThePhaseAndLoadsTheQuarterSineEverywhere) {
    // With 2^21 steps to the turn, -90 degrees folds to 270: 0.75 * 2097152 = 1572864. 360 degrees
    // folds to 0, not to 2097152.
    const struct {
        double phase;
        std::uint32_t word;
    } cases[] = {{-90.0, 1572864}, {360.0, 0}};
    std::vector<std::uint32_t> quarterSine(kNcoTableLength);
    copyNcoQuarterSineTable(quarterSine.data());
    for (const auto& c : cases) {
        device->clearCalls();
        ASSERT_EQ(qxVelmarCal_WriteNcoSineWave(handle, true, clock / 16, c.phase, nullptr), 0);
        for (const Method26Settings& oscillator : oscillators()) {
            EXPECT_EQ(oscillator.ncoPhase, c.word) << c.phase;
            EXPECT_EQ(oscillator.useSineWave, 1);
            EXPECT_EQ(oscillator.useSquareWave, 0);
        }
        EXPECT_THAT(tables(), Each(quarterSine));
        const std::vector<int> methods = takeMethods();
        EXPECT_THAT(methods, Contains(kernelMethods::finishSettingsUpdate))
            << "the board is reset after the tables";
    }
}

TEST_F(CalOscillatorExportsTest, BuiltInWaveformsAreLoadedAndAnUnknownOneChangesNothing) {
    ASSERT_EQ(qxVelmarCal_SelectNcoWaveform(handle, 1, nullptr), 0);
    std::vector<std::uint32_t> square(kNcoTableLength, kNegativeFullScaleWord);
    std::fill_n(square.begin(), kNcoTableLength / 2, kFullScaleWord);
    EXPECT_THAT(tables(), ElementsAre(square, square));
    // This holds because the test has written no oscillator settings before.
    EXPECT_THAT(oscillators(), Each(Method26Settings{})) << "the oscillator settings stay";

    Record record;
    device->clearCalls();
    EXPECT_EQ(qxVelmarCal_SelectNcoWaveform(handle, 6, record.get()), qxtest::kIviInvalidValue);
    EXPECT_THAT(record.detail(), HasSubstr("Invalid waveform type"));
    EXPECT_THAT(record.detail(), HasSubstr("Value: 6"));
    EXPECT_THAT(takeMethods(), Not(Contains(kernelMethods::writeNcoBuffer)));
    EXPECT_THAT(tables(), ElementsAre(square, square));

    // Type 1 is left out because it is the square wave the tables are compared with.
    for (const std::uint32_t type : {0u, 2u, 3u, 4u, 5u}) {
        EXPECT_EQ(qxVelmarCal_SelectNcoWaveform(handle, type, nullptr), 0) << type;
        EXPECT_NE(tables()[1], square) << type;
    }
}

TEST_F(CalOscillatorExportsTest, StartAndStopVisitTheChannelsInOrder) {
    device->clearCalls();
    ASSERT_EQ(qxVelmarCal_InitiateNco(handle, nullptr), 0);
    // Channel 0 is prepared and started before channel 1 is touched. Taking the methods empties
    // the list, so the later check sees the abort's calls alone.
    EXPECT_THAT(takeMethods(),
                ElementsAre(kernelMethods::prepareGenerationInstance, kernelMethods::startNco,
                            kernelMethods::prepareGenerationInstance, kernelMethods::startNco));
    ASSERT_EQ(qxVelmarCal_AbortNco(handle, nullptr), 0);
    // Must come before takeMethods, which would leave no calls to read.
    EXPECT_THAT(channelsOf(kernelMethods::stopNco), ElementsAre(0u, 1u));
    EXPECT_THAT(takeMethods(),
                ElementsAre(kernelMethods::stopNco, kernelMethods::unprepareGenerationInstance,
                            kernelMethods::stopNco, kernelMethods::unprepareGenerationInstance));
    EXPECT_EQ(qxVelmarCal_AbortNco(987654, nullptr), qxtest::kIviInvalidSessionHandle);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::caltest::oscillatorExports
