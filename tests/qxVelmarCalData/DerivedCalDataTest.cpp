/*
 * Exercises the tables that a store derives from its calibration records, and the derivedDataStale
 * flag that guards them. Setters, non-const vector accessors and the external blob reader raise
 * the flag; a query on stale data rebuilds the tables first, and a successful rebuild clears the
 * flag. A failed rebuild leaves it raised, so the next query fails again instead of answering from
 * unfinished tables. The tests start from a default map for two channels that is already rebuilt,
 * then change records and watch the flag, the answers and the error codes.
 */
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "qxVelmarCalData/CalibrationBlobs.h"
#include "qxVelmarCalData/VelmarCalData.h"
#include "tests/qxVelmarCalData/CalDataTestSupport.h"

namespace qxvelmarcaldata {
namespace {

using testing::detailOfFailure;
using ::testing::Each;
using ::testing::HasSubstr;

// Expected when attenuation or offset records are absent, unequal in number or badly shaped.
constexpr std::uint32_t kSelfCalError = 0xBFFA9063;
// Expected when a flatness record is absent or malformed, or when a flatness evaluation gets a
// code past 319.
constexpr std::uint32_t kExtCalError = 0xBFFA9095;

// The default map for two channels, rebuilt once.
class DerivedCalDataTest : public ::testing::Test {
protected:
    // Rebuilding here lets a test tell a stale flag caused by its own change from the one a new
    // default map starts with.
    void SetUp() override { store_.rebuildDerivedData(); }

    // Flatness n = 3 with base coefficients `base` and zero offsets on channel 0.
    void setConstantFlatness(const std::vector<double>& base) {
        // The setter accepts just the channels that already have a record, so the vector must
        // reach its size first.
        store_.getChannelFlatnessCorrectionCoefficients().resize(2);
        // One buffer serves all the offset arguments: the longest needs 16 rows of 3 values, the
        // others read a shorter part of it.
        const std::vector<double> zeros(16 * 3, 0.0);
        store_.setFlatnessCorrectionCoefficients(0, base.data(), 3, zeros.data(), zeros.data(), 16,
                                                 zeros.data(), 5, zeros.data(), 4);
    }

    VelmarCalData store_ = createDefaultCalData({0, 1});
};

TEST_F(DerivedCalDataTest, EveryChangeMarksTheDerivedDataStale) {
    // A blob written by an empty store is enough, because reading it must raise the flag whatever
    // it contains.
    const std::string external = [] {
        std::string blob;
        VelmarCalData{}.serializeExternalCalDataToBlob(blob);
        return blob;
    }();
    // Sixteen zeros cover the largest count passed below, so the setters never read past the end.
    const float f[16] = {};
    const double d[16] = {};
    const std::pair<const char*, void (*)(VelmarCalData&, const float*, const double*, const std::string&)>
        changes[] = {
            {"attenuation vector", [](VelmarCalData& s, auto, auto, auto&) { s.getChannelAttenuations(); }},
            {"offset vector", [](VelmarCalData& s, auto, auto, auto&) { s.getChannelOffsetMeasurements(); }},
            {"flatness vector",
             [](VelmarCalData& s, auto, auto, auto&) { s.getChannelFlatnessCorrectionCoefficients(); }},
            {"channel attenuation",
             [](VelmarCalData& s, const float* v, auto, auto&) {
                 s.setChannelAttenuation(0, v, 3, v, 3, 1, 1, 1, v, 4, v, 16);
             }},
            {"offset data",
             [](VelmarCalData& s, const float* v, auto, auto&) { s.setOffsetData(0, 1, v, 16, v, 4, v, 0); }},
            {"flatness coefficients",
             [](VelmarCalData& s, auto, const double* v, auto&) {
                 s.getChannelFlatnessCorrectionCoefficients().resize(1);
                 // The resize above goes through a non-const accessor and has already raised the
                 // flag. Clearing it again makes the final check depend on the setter alone.
                 s.derivedDataStale = false;
                 s.setFlatnessCorrectionCoefficients(0, v, 0, v, v, 0, v, 0, v, 0);
             }},
            {"correction factors",
             [](VelmarCalData& s, auto, const double* v, auto&) {
                 s.getChannelFlatnessCorrectionCoefficients().resize(1);
                 s.derivedDataStale = false;
                 s.setFlatnessCorrectionFactorMeasurements(0, v, v, 1);
             }},
            {"external blob", [](VelmarCalData& s, auto, auto,
                                 const std::string& blob) { deserializeExternalCalDataFromBlob(blob, s); }},
        };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // Each change gets its own store, so that a flag raised by one cannot hide a later one
        // that fails to raise it.
        VelmarCalData store = createDefaultCalData({0});
        store.rebuildDerivedData();
        ASSERT_FALSE(store.derivedDataStale);
        change(store, f, d, external);
        EXPECT_TRUE(store.derivedDataStale);
    }
}

TEST_F(DerivedCalDataTest, QueriesAndReadsLeaveFreshDataFresh) {
    // The const reference picks the const overloads. The same calls on store_ itself would hand
    // out writable vectors and mark the data stale.
    const VelmarCalData& reader = store_;
    reader.getChannelAttenuations();
    reader.getChannelOffsetMeasurements();
    reader.getChannelFlatnessCorrectionCoefficients();
    store_.getFreqDacValue();
    store_.getChannelVoltageRange(1, true);
    store_.getOffsetMeasurement(1, true, 319);
    store_.getWorstCaseFullScaleACAttenuation();
    EXPECT_FALSE(store_.derivedDataStale);
}

TEST_F(DerivedCalDataTest, TheDefaultMapAnswersNominalValues) {
    for (std::uint32_t channel : {0u, 1u}) {
        // A path has 320 codes, from 4 coarse blocks of 5 medium settings of 16 fine steps. With
        // zero offset voltages, each code needs the mid-scale null code 0x8000.
        for (bool highGain : {false, true})
            for (std::uint64_t code = 0; code < 320; ++code)
                EXPECT_EQ(store_.getOffsetMeasurement(channel, highGain, code), 0x8000);
        EXPECT_EQ(store_.getChannelVoltageRange(channel, true), 6.25);
        EXPECT_EQ(store_.getChannelVoltageRange(channel, false), 6.25);
        EXPECT_EQ(store_.getAttenuationTable(channel, true).size(), 320u);
        EXPECT_EQ(store_.getOffsetTable(channel, false).size(), 320u);
        std::vector<double> maxima;
        store_.getFlatnessMaxima(channel, true, maxima);
        EXPECT_EQ(maxima, std::vector<double>(320, 0.0));
        // Code 319 is the last one, and 80 MHz is the upper edge of the band used for the maxima.
        EXPECT_EQ(store_.evaluateFlatnessCorrection(channel, false, 319, 80e6), 0.0);
    }
    EXPECT_EQ(store_.getWorstCaseFullScaleACAttenuation(), 0.0);
}

TEST_F(DerivedCalDataTest, AnEmptyStoreHasNoWorstCaseAndIsNotRebuilt) {
    // With no channels there is nothing to compare, so the answer is 0.0 and the flag stays as it
    // was.
    VelmarCalData empty;
    EXPECT_EQ(empty.getWorstCaseFullScaleACAttenuation(), 0.0);
    EXPECT_TRUE(empty.derivedDataStale);
}

TEST_F(DerivedCalDataTest, QueriesRefuseChannelsWithoutRecords) {
    // The map holds records 0 and 1, so index 2 is the first one refused.
    detailOfFailure([&] { store_.getChannelVoltageRange(2, true); }, kSelfCalError);
    detailOfFailure([&] { store_.getAttenuationTable(2, false); }, kSelfCalError);
    detailOfFailure([&] { store_.getOffsetTable(2, true); }, kSelfCalError);
    detailOfFailure([&] { store_.getOffsetMeasurement(7, false, 0); }, kSelfCalError);
    std::vector<double> maxima;
    detailOfFailure([&] { store_.getFlatnessMaxima(2, false, maxima); }, kExtCalError);
    detailOfFailure([&] { store_.evaluateFlatnessCorrection(2, false, 0, 1e6); }, kExtCalError);
    // The channel is valid here and the code is one past the end, which surfaces as
    // std::out_of_range and not as a coded error.
    EXPECT_THROW(store_.getOffsetMeasurement(0, false, 320), std::out_of_range);
    // A path without a gain of its own needs no high-gain voltages, but has no high-gain null codes.
    store_.getChannelAttenuations()[0].highGainDB = 0.0f;
    store_.getChannelOffsetMeasurements()[0].highGainMidCodeVoltages = OffsetMeasurements{};
    EXPECT_THROW(store_.getOffsetMeasurement(0, true, 0), std::out_of_range);
    EXPECT_EQ(store_.getOffsetMeasurement(0, false, 0), 0x8000);
    // Unlike the offset query above, flatness evaluation reports a code past the end with the
    // coded error.
    detailOfFailure([&] { store_.evaluateFlatnessCorrection(0, false, 320, 1e6); }, kExtCalError);
}

TEST_F(DerivedCalDataTest, FlatnessMaximaCheckTheChannelBeforeTheRebuild) {
    // A rebuild would fill the cleared vector with neutral records and channel 0 would then exist.
    // The refusal, with the flag still raised, shows that the channel is checked before that
    // happens.
    store_.getChannelFlatnessCorrectionCoefficients().clear();
    std::vector<double> maxima;
    detailOfFailure([&] { store_.getFlatnessMaxima(0, false, maxima); }, kExtCalError);
    EXPECT_TRUE(store_.derivedDataStale);
}

TEST_F(DerivedCalDataTest, AStoreWithoutFlatnessGetsNeutralRecords) {
    store_.getChannelFlatnessCorrectionCoefficients().clear();
    store_.rebuildDerivedData();
    // This check has to precede the next one, whose non-const accessor raises the flag again.
    EXPECT_FALSE(store_.derivedDataStale);
    ASSERT_EQ(store_.getChannelFlatnessCorrectionCoefficients().size(), 2u);
    EXPECT_EQ(store_.evaluateFlatnessCorrection(1, true, 0, 1e6), 0.0);
}

TEST_F(DerivedCalDataTest, UnequalChannelCountsFailEveryRebuild) {
    store_.getChannelFlatnessCorrectionCoefficients().clear();
    // Leaves two attenuation records against one offset record.
    store_.getChannelOffsetMeasurements().pop_back();
    for (int attempt = 0; attempt < 2; ++attempt) {
        detailOfFailure([&] { store_.rebuildDerivedData(); }, kSelfCalError);
        EXPECT_TRUE(store_.derivedDataStale);
    }
    // Neutral flatness records, one for each attenuation record, are put in place before the
    // rebuild fails, and they remain afterwards.
    EXPECT_EQ(std::as_const(store_).getChannelFlatnessCorrectionCoefficients().size(), 2u);
}

// Data read from a board is not trusted to have the shape the tables are built from.
TEST_F(DerivedCalDataTest, BadlyShapedBoardDataIsRefusedAtEveryQuery) {
    // Some entries damage channel 1 although the query below asks for channel 0: a rebuild covers
    // both channels, so one bad record blocks the answers for the other.
    const std::pair<void (*)(VelmarCalData&), std::uint32_t> spoilers[] = {
        {[](VelmarCalData& s) { s.getChannelAttenuations()[1].fineAttenuationDB.resize(3); }, kSelfCalError},
        {[](VelmarCalData& s) { s.getChannelAttenuations()[0].midAttenuationDB.resize(9); }, kSelfCalError},
        {[](VelmarCalData& s) {
             s.getChannelOffsetMeasurements()[1].lowGainSlopes.midAttenuationMeasurements.resize(2);
         },
         kSelfCalError},
        {[](VelmarCalData& s) {
             s.getChannelFlatnessCorrectionCoefficients().resize(2);
             // Three base coefficients match the count set below, but the high-gain offsets and
             // the fine, medium and coarse rows are left empty.
             s.getChannelFlatnessCorrectionCoefficients()[0].lowGainCorrectionCoefficients = {1, 2, 3};
             s.getChannelFlatnessCorrectionCoefficients()[0].numPolynomialCoefficients = 3;
         },
         kExtCalError},
    };
    for (const auto& [spoil, code] : spoilers) {
        VelmarCalData store = createDefaultCalData({0, 1});
        spoil(store);
        // The second attempt shows that a failed rebuild is not taken for a finished one.
        for (int attempt = 0; attempt < 2; ++attempt)
            detailOfFailure([&] { store.getOffsetMeasurement(0, false, 0); }, code);
        EXPECT_TRUE(store.derivedDataStale);
    }
}

TEST_F(DerivedCalDataTest, FlatnessCorrectionTakesHertz) {
    setConstantFlatness({0.5, 0.25, -0.001});
    // 1e6 Hz becomes x = 1 MHz in the polynomial: 0.5 + 0.25 - 0.001 = 0.749.
    EXPECT_DOUBLE_EQ(store_.evaluateFlatnessCorrection(0, false, 17, 1e6), 0.749);
    EXPECT_DOUBLE_EQ(store_.evaluateFlatnessCorrection(0, true, 17, 0.0), 0.5);
    std::vector<double> maxima;
    store_.getFlatnessMaxima(0, false, maxima);
    // The stationary point, 0.25 / 0.002 = 125 MHz, lies outside the band, so the upper edge at 80
    // MHz gives the maximum: 0.5 + 20 - 6.4 = 14.1.
    EXPECT_THAT(maxima, Each(::testing::DoubleEq(0.5 + 0.25 * 80 - 0.001 * 6400)));
}

TEST_F(DerivedCalDataTest, WorstCaseIsTheLargestCodeZeroMaximum) {
    // A constant polynomial has the maximum 1.5 at each code of channel 0, which exceeds the 0.0
    // of the neutral channel 1.
    setConstantFlatness({1.5, 0, 0});
    EXPECT_DOUBLE_EQ(store_.getWorstCaseFullScaleACAttenuation(), 1.5);
}

TEST_F(DerivedCalDataTest, InvalidFlatnessPolynomialsStayRefusedUntilReplaced) {
    setConstantFlatness({1, 0, 0});
    // The count now disagrees with the three stored coefficients. Even a voltage range query,
    // which uses no flatness data, is refused, because it needs the rebuild to succeed.
    store_.getChannelFlatnessCorrectionCoefficients()[0].numPolynomialCoefficients = 2;
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THAT(detailOfFailure([&] { store_.getChannelVoltageRange(0, true); }, kExtCalError),
                    HasSubstr("Invalid Flatness Polynomials"));
    }
    // Writing the whole record again restores a matching count of 3, and the next query rebuilds
    // normally.
    setConstantFlatness({1, 0, 0});
    EXPECT_EQ(store_.getChannelVoltageRange(0, true), 6.25);
}

}  // namespace
}  // namespace qxvelmarcaldata
