/*
 * Checks how a channel's attenuation record is expanded into its low-gain and high-gain tables of
 * 320 entries. Each test takes the default record, may change its values or voltage limit, calls
 * computeAttenuationTables and then reads the tables. A table index is an attenuation code: four
 * coarse blocks of 80 codes, each made of five medium groups of 16 fine steps. Barred entries are
 * gathered into sets of codes, so one comparison catches both missing and unexpected ones.
 */
#include <cmath>
#include <cstddef>
#include <set>

#include <gtest/gtest.h>

#include "qxVelmarCalData/VelmarCalData.h"
#include "qxVelmarCalData/selfCal/ChannelAttenuation.h"
#include "tests/qxVelmarCalData/CalDataTestSupport.h"

namespace qxvelmarcaldata {
namespace {

ChannelAttenuation defaultRecord() {
    return createDefaultCalData({0}).selfCalData.dcCalInfo.residualGains[0];
}

std::set<std::size_t> invalidCodes(const AttenuationTable& table) {
    std::set<std::size_t> codes;
    for (std::size_t code = 0; code < table.size(); ++code)
        if (!table[code].valid)
            codes.insert(code);
    return codes;
}

// Gives the first `length` codes of each block after the first, the form in which barred codes are
// expected. A length of 7 yields 80 to 86, 160 to 166 and 240 to 246; a length of 80 yields 80 to
// 319.
std::set<std::size_t> runsFrom(std::size_t length) {
    std::set<std::size_t> codes;
    for (std::size_t block : {80u, 160u, 240u})
        for (std::size_t i = 0; i < length; ++i)
            codes.insert(block + i);
    return codes;
}

TEST(ChannelAttenuationTest, DefaultRecordGivesTheNominalTables) {
    ChannelAttenuation record = defaultRecord();
    record.computeAttenuationTables();
    const AttenuationTable& low = record.getAttenuationTable(false);
    const AttenuationTable& high = record.getAttenuationTable(true);
    ASSERT_EQ(low.size(), 320u);
    ASSERT_EQ(high.size(), 320u);
    EXPECT_EQ(low[0].attenuationDB, 0.0);
    // Negative zero compares equal to 0.0, so the line above cannot tell them apart.
    EXPECT_TRUE(std::signbit(low[0].attenuationDB));
    EXPECT_NEAR(low[79].attenuationDB, -12.632, 1e-5);
    // Code 80 has medium and fine at zero, leaving the first coarse value alone. The medium and
    // coarse lists hold no value for setting 0, so code 37 (2 x 16 + 5) finds medium 2 at index 1.
    EXPECT_NEAR(low[80].attenuationDB, -12.79, 1e-5);
    // Sums are formed in double from the single-precision values.
    EXPECT_EQ(low[37].attenuationDB, static_cast<double>(record.midAttenuationDB[1]) +
                                         static_cast<double>(record.fineAttenuationDB[5]));
    EXPECT_EQ(high[0].attenuationDB, static_cast<double>(12.575f));
    EXPECT_NEAR(high[80].attenuationDB, -0.215, 1e-5);
    // The high-gain coarse values already include the path's gain.
    EXPECT_EQ(high[241].attenuationDB, static_cast<double>(record.highGainCoarseAttenuationDB[2]) +
                                           static_cast<double>(record.fineAttenuationDB[1]));
    EXPECT_EQ(invalidCodes(low), runsFrom(7));
    EXPECT_EQ(invalidCodes(high), runsFrom(6));
}

TEST(ChannelAttenuationTest, VoltageLimitsBarOnlyCoarseCodesAndStayInsideTheTable) {
    ChannelAttenuation record = defaultRecord();
    record.voltageRangeLowGain = 1.0f;
    record.computeAttenuationTables();
    EXPECT_TRUE(invalidCodes(record.lowGainAttenuationTable).empty());
    EXPECT_TRUE(invalidCodes(record.highGainAttenuationTable).empty());

    // Every uncoarsed entry exceeds both limits: each coarse block is barred entirely, no further.
    record.voltageRangeLowGain = 1e6f;
    record.computeAttenuationTables();
    EXPECT_EQ(invalidCodes(record.lowGainAttenuationTable), runsFrom(80));
    EXPECT_EQ(invalidCodes(record.highGainAttenuationTable), runsFrom(80));
}

TEST(ChannelAttenuationTest, RecordsOfAnotherShapeAreRefusedAndLeaveTheTables) {
    void (*const reshapes[])(ChannelAttenuation&) = {
        [](ChannelAttenuation& r) { r.fineAttenuationDB.clear(); },
        [](ChannelAttenuation& r) { r.fineAttenuationDB.pop_back(); },
        [](ChannelAttenuation& r) { r.fineAttenuationDB.push_back(-2.56f); },
        [](ChannelAttenuation& r) { r.midAttenuationDB.push_back(-12.79f); },
        [](ChannelAttenuation& r) { r.lowGainCoarseAttenuationDB.clear(); },
        [](ChannelAttenuation& r) { r.highGainCoarseAttenuationDB.pop_back(); },
    };
    for (auto reshape : reshapes) {
        ChannelAttenuation record = defaultRecord();
        // A one-entry marker shows whether a refused computation touched the table.
        record.lowGainAttenuationTable = {{-1.0, false}};
        reshape(record);
        testing::detailOfFailure([&] { record.computeAttenuationTables(); }, 0xBFFA9063);
        ASSERT_EQ(record.lowGainAttenuationTable.size(), 1u);
        EXPECT_TRUE(record.highGainAttenuationTable.empty());
    }
}

}  // namespace
}  // namespace qxvelmarcaldata
