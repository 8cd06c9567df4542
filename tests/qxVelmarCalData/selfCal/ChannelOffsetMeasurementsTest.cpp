/*
 * Checks how measured offset voltages and slopes become tables of offset null codes, one table for
 * each gain path. Helper functions build records whose step counts are easy to work out by hand,
 * and computeOffsetTables, given the high-gain path's gain in dB, fills the tables. A null code is
 * 0x8000 minus the voltage divided by the slope, rounded to a whole step. The later tests cover
 * the ends of the 16-bit range, absent or short measurements, and what a failed computation leaves
 * in the tables.
 */
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "qxVelmarCalData/VelmarCalData.h"
#include "qxVelmarCalData/selfCal/ChannelOffsetMeasurements.h"
#include "tests/qxVelmarCalData/CalDataTestSupport.h"

namespace qxvelmarcaldata {
namespace {

OffsetMeasurements measurements(std::vector<float> fine, std::vector<float> mid) {
    OffsetMeasurements result;
    result.fineAttenuationMeasurements = std::move(fine);
    result.midAttenuationMeasurements = std::move(mid);
    return result;
}

// Slopes all 0.0001 V per step; fine step k measures 0.0001 x k V, every medium -0.0005 V.
ChannelOffsetMeasurements steppedRecord() {
    std::vector<float> fine;
    for (int k = 0; k < 16; ++k)
        fine.push_back(0.0001f * static_cast<float>(k));
    ChannelOffsetMeasurements record;
    record.lowGainSlopes = measurements(std::vector<float>(16, 0.0001f), std::vector<float>(4, 0.0001f));
    record.lowGainMidCodeVoltages = measurements(fine, std::vector<float>(4, -0.0005f));
    record.highGainMidCodeVoltages = record.lowGainMidCodeVoltages;
    return record;
}

// Unit slopes and one voltage everywhere: every step count is -voltage exactly.
ChannelOffsetMeasurements recordWithUniformVoltage(float voltage) {
    // The high-gain voltages stay empty, so this record can only be computed with a high gain of 0
    // dB.
    ChannelOffsetMeasurements record;
    record.lowGainSlopes = measurements(std::vector<float>(16, 1.0f), std::vector<float>(4, 1.0f));
    record.lowGainMidCodeVoltages =
        measurements(std::vector<float>(16, voltage), std::vector<float>(4, voltage));
    return record;
}

TEST(ChannelOffsetMeasurementsTest, DefaultRecordNullsAtMidCode) {
    ChannelOffsetMeasurements record =
        createDefaultCalData({0}).selfCalData.dcCalInfo.channelOffsetMeasurements[0];
    record.computeOffsetTables(12.575);
    for (bool highGain : {false, true}) {
        const OffsetTable& table = record.getOffsetTable(highGain);
        ASSERT_EQ(table.size(), 320u);
        for (const OffsetTableEntry& entry : table) {
            EXPECT_EQ(entry.nullCode, 0x8000);
            // This is 0.000142f widened to double, so an exact comparison holds. The high-gain
            // slope is the same, as the path's gain does not scale it.
            EXPECT_EQ(entry.slope, 0.00014200000441633165);
        }
    }
}

TEST(ChannelOffsetMeasurementsTest, NullCodesAddFineAndMediumOffsetsInEveryCoarseBlock) {
    ChannelOffsetMeasurements record = steppedRecord();
    record.computeOffsetTables(20.0);
    const OffsetTable& low = record.lowGainOffsetTable;
    const OffsetTable& high = record.highGainOffsetTable;
    for (int k = 0; k < 16; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(low[k].nullCode, 0x8000 - k);
        // Medium 0 adds nothing of its own. The others measure -0.0005 V, which is 5 steps up, so
        // medium 1 with fine step 3 gives 0x8000 - 3 + 5.
        for (int medium = 1; medium < 5; ++medium)
            EXPECT_EQ(low[16 * medium + k].nullCode, 0x8000 - k + 5);
        // On the high-gain path every step count is divided by the path's gain of 10.
        if (k != 5 && k != 15) {
            // Steps 0 to 4 become at most 0.4 and round to 0, while 6 to 14 become 0.6 to 1.4 and
            // round to 1. Steps 5 and 15 land on a half, where single-precision error decides the
            // rounding, so they are left out.
            EXPECT_EQ(high[k].nullCode, k < 5 ? 0x8000 : 0x8000 - 1);
        }
    }
    for (std::size_t code = 80; code < 320; ++code) {
        EXPECT_EQ(low[code].nullCode, low[code % 80].nullCode);
        EXPECT_EQ(high[code].nullCode, high[code % 80].nullCode);
        EXPECT_EQ(low[code].slope, low[code % 80].slope);
    }
}

struct RoundingCase {
    float voltage;
    std::uint16_t nullCode;
};

TEST(ChannelOffsetMeasurementsTest, HalvesRoundAwayFromZeroAndTheRailsAreReached) {
    // With unit slopes, -2.5 V is 2.5 steps up and rounds to 3. The last two rows land exactly on
    // the highest and lowest codes. Each table entry must show the same code, so equal fine and
    // medium voltages do not count twice.
    const RoundingCase cases[] = {
        {-2.5f, 0x8003}, {2.5f, 0x8000 - 3}, {0.4f, 0x8000}, {-32767.0f, 0xFFFF}, {32768.0f, 0x0000},
    };
    for (const RoundingCase& c : cases) {
        SCOPED_TRACE(c.voltage);
        ChannelOffsetMeasurements record = recordWithUniformVoltage(c.voltage);
        record.computeOffsetTables(0.0);
        for (const OffsetTableEntry& entry : record.lowGainOffsetTable)
            EXPECT_EQ(entry.nullCode, c.nullCode);
    }
}

TEST(ChannelOffsetMeasurementsTest, NullCodesBeyondTheRailsAreRefusedNotWrapped) {
    // The first two values are one step past each end: 0x8000 + 32768 is 0x10000 and 0x8000 -
    // 32769 is -1. Cut to 16 bits they would pass for 0x0000 and 0xFFFF.
    for (float voltage : {-32768.0f, 32769.0f, -1e9f}) {
        SCOPED_TRACE(voltage);
        ChannelOffsetMeasurements record = recordWithUniformVoltage(voltage);
        EXPECT_THAT(testing::detailOfFailure([&] { record.computeOffsetTables(0.0); }, 0xBFFA9063),
                    ::testing::HasSubstr("offset null code out of range"));
    }
}

TEST(ChannelOffsetMeasurementsTest, WithoutHighGainVoltagesOnlyAZeroGainPathIsAccepted) {
    ChannelOffsetMeasurements record = steppedRecord();
    // Fills the high-gain table first, so that the later check for an empty one proves it was
    // cleared.
    record.computeOffsetTables(0.0);
    ASSERT_EQ(record.highGainOffsetTable.size(), 320u);
    // Null codes of voltages since removed are not kept.
    record.highGainMidCodeVoltages = OffsetMeasurements{};
    record.computeOffsetTables(0.0);
    EXPECT_EQ(record.lowGainOffsetTable.size(), 320u);
    EXPECT_TRUE(record.highGainOffsetTable.empty());
    // NaN is not equal to zero, so it must be refused just like a real gain.
    for (double highGainDB : {12.0, std::numeric_limits<double>::quiet_NaN()})
        testing::detailOfFailure([&] { record.computeOffsetTables(highGainDB); }, 0xBFFA9063);
}

TEST(ChannelOffsetMeasurementsTest, MissingOrShortMeasurementsAreRefusedAndLeaveTheTables) {
    void (*const spoilers[])(ChannelOffsetMeasurements&) = {
        [](ChannelOffsetMeasurements& r) { r.lowGainSlopes = OffsetMeasurements{}; },
        [](ChannelOffsetMeasurements& r) { r.lowGainMidCodeVoltages = OffsetMeasurements{}; },
        [](ChannelOffsetMeasurements& r) { r.lowGainSlopes.fineAttenuationMeasurements.pop_back(); },
        [](ChannelOffsetMeasurements& r) { r.lowGainMidCodeVoltages.midAttenuationMeasurements.resize(3); },
        [](ChannelOffsetMeasurements& r) {
            // With only a coarse value present the high-gain set is not empty, yet it lacks the
            // fine and medium values the table needs.
            r.highGainMidCodeVoltages = OffsetMeasurements{};
            r.highGainMidCodeVoltages.coarseAttenuationMeasurements = {1.0f};
        },
    };
    for (auto spoil : spoilers) {
        ChannelOffsetMeasurements record = steppedRecord();
        spoil(record);
        testing::detailOfFailure([&] { record.computeOffsetTables(20.0); }, 0xBFFA9063);
        // An empty low-gain table, even when only the high-gain voltages are spoiled, means both
        // sets are checked before either table is written.
        EXPECT_TRUE(record.lowGainOffsetTable.empty());
        EXPECT_TRUE(record.highGainOffsetTable.empty());
    }
}

TEST(ChannelOffsetMeasurementsTest, ANonFiniteStepCountRaisesTheRoundingError) {
    ChannelOffsetMeasurements record = recordWithUniformVoltage(0.0f);
    // A zero slope under a zero voltage makes the step count 0/0, which is NaN.
    record.lowGainSlopes.fineAttenuationMeasurements[0] = 0.0f;
    EXPECT_THROW(record.computeOffsetTables(0.0), std::runtime_error);
    // This failure comes later than the shape checks: the table already has its full size and
    // slopes, but entry 16 still has null code 0. Callers cannot assume the tables are unchanged
    // after this error.
    ASSERT_EQ(record.lowGainOffsetTable.size(), 320u);
    EXPECT_EQ(record.lowGainOffsetTable[16].slope, 1.0);
    EXPECT_EQ(record.lowGainOffsetTable[16].nullCode, 0);
}

}  // namespace
}  // namespace qxvelmarcaldata
