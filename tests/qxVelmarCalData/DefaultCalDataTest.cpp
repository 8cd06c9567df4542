/*
 * Pins down the nominal calibration map that createDefaultCalData builds from a list of channels.
 * One test covers the record counts and the constants that belong to the whole store. The other
 * two build a store for a single channel and compare its attenuation and offset records value by
 * value. No test here rebuilds derived data, so the expectations concern stored values alone.
 */
#include <cstdint>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "qxVelmarCalData/VelmarCalData.h"

namespace qxvelmarcaldata {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(DefaultCalDataTest, OneNominalRecordPerChannel) {
    // The argument lists channels, it is not a count: 3, 5 and 9 give three records side by side,
    // and the empty list in the last check gives none.
    const VelmarCalData store = createDefaultCalData({3, 5, 9});
    EXPECT_TRUE(store.derivedDataStale);
    EXPECT_EQ(store.getChannelAttenuations().size(), 3u);
    EXPECT_EQ(store.getChannelOffsetMeasurements().size(), 3u);
    EXPECT_THAT(store.getChannelFlatnessCorrectionCoefficients(), IsEmpty());
    EXPECT_EQ(store.externalCalData.adcCalData.calAdcCoefficients.gain, 2.5f);
    EXPECT_EQ(store.externalCalData.adcCalData.calAdcCoefficients.offset, 0.0f);
    EXPECT_EQ(store.externalCalData.adcCalData.calAdcReferenceVoltages.referenceVoltageHigh, 1.25f);
    EXPECT_EQ(store.externalCalData.adcCalData.calAdcReferenceVoltages.referenceVoltageLow, 0.0f);
    EXPECT_EQ(store.externalCalData.freqCalData.freqDACValue, 0x8000);
    EXPECT_EQ(store.selfCalData.dcCalInfo.gainDacValue, 0x8000);
    EXPECT_EQ(store.manufacturingCalData.moduleInfo.modelName, "qxVelmar");
    EXPECT_EQ(store.manufacturingCalData.moduleInfo.serialNumber, 0x1234u);
    EXPECT_EQ(store.manufacturingCalData.revisionInfo.signature, 42u);
    EXPECT_EQ(store.selfCalData.header.revisionInfo.signature, 43u);
    EXPECT_THAT(createDefaultCalData({}).getChannelAttenuations(), IsEmpty());
}

// Computed in single precision, so every value is reproducible to the bit.
TEST(DefaultCalDataTest, AttenuationRecordHoldsTheNominalSteps) {
    const VelmarCalData store = createDefaultCalData({0});
    const ChannelAttenuation& record = store.getChannelAttenuations()[0];
    EXPECT_EQ(record.voltageRangeLowGain, 6.25f);
    EXPECT_EQ(record.voltageRangeSineMode, 6.25f);
    EXPECT_EQ(record.highGainDB, 12.575f);
    // The low-gain steps are multiples of -12.79 dB, and the high-gain steps are the same ones
    // raised by highGainDB: 12.575 - 12.79 = -0.215, 12.575 - 25.58 = -13.005 and 12.575 - 38.37 =
    // -25.795.
    EXPECT_THAT(record.highGainCoarseAttenuationDB, ElementsAre(-0.215000153f, -13.0050001f, -25.7949982f));
    EXPECT_THAT(record.lowGainCoarseAttenuationDB, ElementsAre(-12.79f, -25.5799999f, -38.3699989f));
    EXPECT_THAT(record.midAttenuationDB, ElementsAre(-2.55800009f, -5.11600018f, -7.67400026f, -10.2320004f));
    ASSERT_EQ(record.fineAttenuationDB.size(), 16u);
    // Negative and positive zero compare equal, so this accepts either sign.
    EXPECT_EQ(record.fineAttenuationDB[0], -0.0f);
    EXPECT_EQ(record.fineAttenuationDB[15], -2.39999986f);
    EXPECT_THAT(record.reservedField.reservedFieldMap, IsEmpty());
}

TEST(DefaultCalDataTest, OffsetRecordHoldsNominalSlopesAndZeroVoltages) {
    const VelmarCalData store = createDefaultCalData({0});
    const ChannelOffsetMeasurements& record = store.getChannelOffsetMeasurements()[0];
    // Slopes exist for 16 fine and 4 medium settings, while the coarse vector stays empty in
    // slopes and voltages alike.
    EXPECT_EQ(record.lowGainSlopes.fineAttenuationMeasurements, std::vector<float>(16, 0.000142f));
    EXPECT_EQ(record.lowGainSlopes.midAttenuationMeasurements, std::vector<float>(4, 0.000142f));
    EXPECT_THAT(record.lowGainSlopes.coarseAttenuationMeasurements, IsEmpty());
    for (const OffsetMeasurements* voltages :
         {&record.lowGainMidCodeVoltages, &record.highGainMidCodeVoltages}) {
        EXPECT_EQ(voltages->fineAttenuationMeasurements, std::vector<float>(16, 0.0f));
        EXPECT_EQ(voltages->midAttenuationMeasurements, std::vector<float>(4, 0.0f));
        EXPECT_THAT(voltages->coarseAttenuationMeasurements, IsEmpty());
    }
}

}  // namespace
}  // namespace qxvelmarcaldata
