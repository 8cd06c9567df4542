/*
 * Builds VelmarDeviceConstants from the record of a FixtureBoard and compares its coerced values,
 * and two display names, with literals. Enumerations go through a shared helper that turns them
 * into integers, so the expected lists read as plain attribute values. Lists are compared in
 * order, and floating-point values exactly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builders/constants/VelmarDeviceConstants.h"
#include "tests/experts/FixtureBoard.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using testing::ElementsAre;

// Keeps order and duplicates, because ElementsAre compares position by position; an empty list
// gives an empty result.
template <typename E>
std::vector<std::int32_t> numbers(const std::vector<E>& values) {
    std::vector<std::int32_t> result;
    for (E value : values)
        result.push_back(static_cast<std::int32_t>(value));
    return result;
}

TEST(VelmarDeviceConstantsTest, AllowedOutputModesFollowTheScriptFlag) {
    test::FixtureBoard board;
    board.scriptMode = false;
    EXPECT_THAT(numbers(VelmarDeviceConstants(board.record()).allowedOutputModes.getCoerced()),
                ElementsAre(0, 1, 2, 101));
    // Takes a new record and builds new constants, so the changed flag has to pass through
    // construction. The one difference expected is 102, appended after 101.
    board.scriptMode = true;
    EXPECT_THAT(numbers(VelmarDeviceConstants(board.record()).allowedOutputModes.getCoerced()),
                ElementsAre(0, 1, 2, 101, 102));
}

TEST(VelmarDeviceConstantsTest, ListsKeepTheirOrderAndTheReferenceClockMapIgnoresCase) {
    const VelmarDeviceConstants constants(test::FixtureBoard{}.record());
    // The expected order is not ascending, so a sorted list would fail here.
    EXPECT_THAT(numbers(constants.allowedTriggerModes.getCoerced()), ElementsAre(4, 2, 1, 3));
    EXPECT_THAT(numbers(constants.allowedStandardFunctionWaveformTypes.getCoerced()),
                ElementsAre(1, 2, 3, 4, 5, 101, 102, 6));
    EXPECT_THAT(numbers(constants.allowedAnalogPaths.getCoerced()), ElementsAre(0, 2, 3));

    // Held in a local so that find() and end() refer to the same map object.
    const auto rates = constants.refClockSourceAndRateMap.getCoerced();
    // Found in lower case although the stored key is mixed case. ASSERT stops the test here, since
    // the next line dereferences the iterator.
    ASSERT_NE(rates.find("pxi_clk"), rates.end());
    EXPECT_EQ(rates.find("pxi_clk")->first, "PXI_Clk");
    std::vector<std::string> keys;
    for (const auto& [key, rate] : rates) {
        keys.push_back(key);
        EXPECT_EQ(rate, 100000000.0);
    }
    EXPECT_THAT(keys, ElementsAre("None", "OnboardRefClk", "OnboardReferenceClk", "OnboardReferenceClock",
                                  "PXI_Clk", "ZEDo_Clk100"));

    // at() throws for an absent key, so a lost mapping also fails the test.
    const auto idle = constants.idleBehaviorAttrToSettingMap.getCoerced();
    EXPECT_EQ(idle.at(IdleBehavior::kJumpToValue), 1);
    EXPECT_EQ(static_cast<std::uint32_t>(
                  constants.frequencyListTriggerModeAttrToSettingMap.getCoerced().at(TriggerMode::kBurst)),
              3u);
}

TEST(VelmarDeviceConstantsTest, ValuesComeFromTheRecordOrTheFixedTable) {
    const test::FixtureBoard board;
    const DeviceInfoRecord record = board.record();
    const VelmarDeviceConstants constants(record);
    EXPECT_EQ(constants.maximumFrequencyListStepDuration.getCoerced(), 2814749.76711);
    EXPECT_EQ(constants.maximumVppHiZLowGainPath.getName(), "Maximum Vpp Hi-Z Low gain Path");
    EXPECT_EQ(constants.onboardSampleClockRate.getCoerced(), 1e9);
    EXPECT_EQ(constants.sampleClockTimebaseRate.getCoerced(), 1e9);
    // The expectation repeats the division because EXPECT_EQ compares doubles without tolerance.
    EXPECT_EQ(constants.fineTimebaseAdjustmentRange.getCoerced(), 1.0 / 1e9);
    EXPECT_EQ(constants.lockstepTimebaseRate.getCoerced(), 250e6);
    EXPECT_EQ(constants.adcToFpgaRatio.getCoerced(), 4u);
    EXPECT_EQ(constants.serialNumber.getCoerced(), "01A2B3C4");
    EXPECT_EQ(constants.maximumUserSampleRateForCompatibilityMode.getCoerced(), 800e6);
    EXPECT_EQ(constants.ncoBufferSize.getCoerced(), 8192u);
    EXPECT_TRUE(constants.streamingSupported.getCoerced());
    EXPECT_EQ(constants.markerName.getCoerced(), "Marker0");
    EXPECT_EQ(constants.syncPulseExportedTerminalName.getCoerced(), "Clock10Pulse");
    EXPECT_EQ(constants.clock10TerminalName.getCoerced(), "PXI_Clk");
    EXPECT_EQ(constants.sampleClockSource.getCoerced(), "OnboardClock");
    EXPECT_EQ(constants.defaultCommonClockExists.getName(), "Default common clock exists.");
    // Initialised by position, so these numbers must follow the order in which the structure
    // declares its fields.
    const velmarConstants::NcoFrequencyConstants expected{1e-3, 500e6, 400e6, 100e6, 160e6, 50e6, 80e6};
    EXPECT_EQ(constants.ncoFrequencyConstants.getCoerced(), expected);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
