/*
 * Checks the store's accessors: where each value lands, what a setter replaces or keeps, and what
 * is refused. Selectors and channel indexes are validated before anything is written, so a refused
 * call leaves the records and the stale flag as they were. Many checks read the nested members
 * directly, which bypasses the accessors and so cannot raise the flag themselves. Refusals are
 * examined through the JSON detail text of the error, using the small helpers at the top.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "qxVelmarCalData/VelmarCalData.h"
#include "tests/qxVelmarCalData/CalDataTestSupport.h"

namespace qxvelmarcaldata {
namespace {

using testing::detailOfFailure;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Same value as the constant spelled out in the detail text: 0x80000000 + 0x3FFA0000 + 0x10 =
// 0xBFFA0010.
constexpr std::uint32_t kParameterError = 0xBFFA0010;

std::string usageValue(std::uint32_t value) {
    // The fragment must match the detail text byte for byte, including key order and the absence
    // of spaces. For 2 it contains "value":2 with the type uint32_t.
    return R"({"type":"usage","usage":"kUsageTypeValue","value":)" + std::to_string(value) +
           R"(,"value_type":"uint32_t"})";
}

// A parameter error with the header `message` and the value entry.
void expectParameterError(const std::string& detail, const char* message, std::uint32_t value) {
    // Including the closing quote and brace makes the whole message match, not just its beginning.
    EXPECT_THAT(detail, HasSubstr(std::string(R"({"type":"header","usage":")") + message + "\"}"));
    EXPECT_THAT(detail, HasSubstr(usageValue(value)));
    // The raw string needs the delimiter x because the text itself contains a parenthesis followed
    // by a quote, which would end a plain raw string early.
    EXPECT_THAT(detail, HasSubstr(R"x("error_constant":"(((-2147483647L-1) + 0x3FFA0000L) + 0x10)")x"));
}

// A selector refused naming its parameter and the value as given, signed.
void expectSelectorError(const std::string& detail, const char* parameter, std::int32_t requested) {
    EXPECT_THAT(detail, HasSubstr(std::string(R"("value":")") + parameter + "\""));
    // A request of -1 must appear as -1 with type int32_t, not as 4294967295.
    EXPECT_THAT(detail, HasSubstr(R"("usage":"kUsageTypeRequestedValue","value":)" +
                                  std::to_string(requested) + R"(,"value_type":"int32_t")"));
}

// Two reserved channels in every per-channel vector.
class VelmarCalDataAccessorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A setter accepts just the channels whose record already exists, so valid indexes in
        // these tests are 0 and 1.
        store_.getChannelAttenuations().resize(2);
        store_.getChannelOffsetMeasurements().resize(2);
        store_.getChannelFlatnessCorrectionCoefficients().resize(2);
        // The three calls above raise the flag through non-const accessors. Lowering it lets a
        // test see whether its own call raises it.
        store_.derivedDataStale = false;
    }

    VelmarCalData store_;
};

TEST_F(VelmarCalDataAccessorsTest, ANewStoreHasItsStampsAndZeroedConstants) {
    VelmarCalData store;
    // Procedure 3 selects the manufacturing data, which carries a different signature from
    // procedures 1 and 2.
    EXPECT_EQ(store.getRevisionInfo(3).signature, 42u);
    for (std::uint32_t procedure : {1u, 2u}) {
        const RevisionInfo& info = store.getRevisionInfo(procedure);
        EXPECT_EQ(info.signature, 43u);
        EXPECT_EQ(info.version, 0u);
        EXPECT_EQ(info.oldestCompatibilityVersion, 0u);
    }
    EXPECT_EQ(store.getCalAdcCoefficients().gain, 0.0f);
    EXPECT_EQ(store.getCalAdcCoefficients().offset, 0.0f);
    EXPECT_EQ(store.getCalAdcReferenceVoltages().referenceVoltageHigh, 0.0f);
    EXPECT_EQ(store.getCalAdcReferenceVoltages().referenceVoltageLow, 0.0f);
    EXPECT_EQ(store.getFreqDacValue(), 0);
    EXPECT_EQ(store.getGainDacValue(), 0);
    EXPECT_TRUE(store.derivedDataStale);
}

TEST_F(VelmarCalDataAccessorsTest, ScratchWordsAreReachedByProcedure) {
    // Procedure 3 reaches the manufacturing word and procedure 1 the self-calibration word, as the
    // direct member reads confirm.
    store_.setScratch(3, 7);
    EXPECT_EQ(store_.getScratch(3), 7u);
    EXPECT_EQ(store_.manufacturingCalData.scratch, 7u);
    // The accessor returns a reference, so assigning to the result changes the store.
    store_.getScratch(1) = 9;
    EXPECT_EQ(store_.selfCalData.header.scratch, 9u);
    // The word of procedure 2 is separate and keeps its zero after both writes.
    EXPECT_EQ(store_.getScratch(2), 0u);

    // Valid procedures run from 1 to 3. The refusal reports both the limit and the requested
    // value.
    const std::string detail = detailOfFailure([&] { store_.getScratch(4); }, kParameterError);
    EXPECT_THAT(detail, HasSubstr(R"x("error_constant":"(((-2147483647L-1) + 0x3FFA0000L) + 0x10)")x"));
    EXPECT_THAT(detail, HasSubstr(R"("value":"procedure")"));
    EXPECT_THAT(detail, HasSubstr(R"("usage":"kUsageTypeMaxValue","value":3)"));
    EXPECT_THAT(detail, HasSubstr(R"("usage":"kUsageTypeRequestedValue","value":4)"));
    detailOfFailure([&] { store_.setScratch(0, 5); }, kParameterError);
    expectSelectorError(detailOfFailure([&] { store_.getRevisionInfo(-1); }, kParameterError), "procedure",
                        -1);
    // The refused calls on 4, 0 and -1 must not have changed any of the three words.
    EXPECT_EQ(store_.getScratch(3), 7u);
    EXPECT_EQ(store_.getScratch(1), 9u);
    EXPECT_EQ(store_.getScratch(2), 0u);
}

TEST_F(VelmarCalDataAccessorsTest, AdjustmentInfoIsReachedByType) {
    AdjustmentInfo info;
    info.temperature = 31.5f;
    info.valid = true;
    // This exceeds 2147483647, the largest signed 32-bit value, so it survives only if the field
    // is unsigned or wider.
    info.date.timeMsb = 3'900'000'000;
    info.reservedField.reservedFieldMap = {{1, 2}};
    // Type 0 selects the ADC entry, 1 the frequency entry and 2 the flatness entry.
    store_.setAdjustmentInfo(1, info);
    const AdjustmentInfo& stored = store_.externalCalData.freqCalData.freqAdjustmentInfo;
    EXPECT_EQ(stored.temperature, 31.5f);
    EXPECT_TRUE(stored.valid);
    EXPECT_EQ(stored.date.timeMsb, 3'900'000'000u);
    EXPECT_EQ(stored.reservedField.reservedFieldMap, info.reservedField.reservedFieldMap);
    // Comparing addresses proves that the accessor gives the stored object itself and not a copy.
    EXPECT_EQ(&store_.getAdjustmentInfo(0), &store_.externalCalData.adcCalData.calAdcAdjustmentInfo);
    EXPECT_EQ(&store_.getAdjustmentInfo(2),
              &store_.externalCalData.flatnessCorrectionCalData.flatnessCorrectionAdjustmentInfo);

    // The values just beyond either end of the range 0 to 2.
    for (const std::int32_t adjustmentType : {3, -1})
        expectSelectorError(
            detailOfFailure([&] { store_.getAdjustmentInfo(adjustmentType); }, kParameterError),
            "adjustmentType", adjustmentType);
    detailOfFailure([&] { store_.setAdjustmentInfo(3, info); }, kParameterError);
}

TEST_F(VelmarCalDataAccessorsTest, ScalarConstantsAreStored) {
    store_.setCalAdcCoefficients(GainOffset{2.5f, -0.5f});
    CalADCReferenceVoltages voltages;
    voltages.referenceVoltageHigh = 1.25f;
    voltages.referenceVoltageLow = -1.25f;
    // Reserved entries belong to the structure and have to be stored along with the two voltages.
    voltages.reservedField.reservedFieldMap = {{4, 4}};
    store_.setCalAdcReferenceVoltages(voltages);
    store_.setFreqDacValue(0x1234);
    // 0xFEDC is above 0x7FFF, so the comparison below would fail if the value were kept in a
    // signed 16-bit field.
    store_.setGainDacValue(0xFEDC);
    EXPECT_EQ(store_.externalCalData.adcCalData.calAdcCoefficients.offset, -0.5f);
    EXPECT_EQ(store_.getCalAdcReferenceVoltages().referenceVoltageLow, -1.25f);
    EXPECT_EQ(store_.getCalAdcReferenceVoltages().reservedField.reservedFieldMap.size(), 1u);
    EXPECT_EQ(store_.externalCalData.freqCalData.freqDACValue, 0x1234);
    EXPECT_EQ(store_.selfCalData.dcCalInfo.gainDacValue, 0xFEDC);
}

TEST_F(VelmarCalDataAccessorsTest, ChannelAttenuationReplacesTheWholeRecord) {
    ChannelAttenuation& old = store_.selfCalData.dcCalInfo.residualGains[1];
    // Gives the old record contents that the setter has no parameter for, to show that they do not
    // outlive the call.
    old.reservedField.reservedFieldMap = {{1, 1}};
    old.lowGainAttenuationTable = {{-1.0, true}};
    const float highCoarse[] = {1, 2, 3};
    const float lowCoarse[] = {-1, -2};
    const float mid[] = {-4};
    // The four arrays may differ in length, and a null pointer is accepted when its count is 0,
    // which yields an empty vector.
    store_.setChannelAttenuation(1, highCoarse, 3, lowCoarse, 2, 6.0f, 5.0f, 12.0f, mid, 1, nullptr, 0);
    const ChannelAttenuation& record = store_.selfCalData.dcCalInfo.residualGains[1];
    EXPECT_THAT(record.highGainCoarseAttenuationDB, ElementsAre(1, 2, 3));
    EXPECT_THAT(record.lowGainCoarseAttenuationDB, ElementsAre(-1, -2));
    EXPECT_THAT(record.midAttenuationDB, ElementsAre(-4));
    EXPECT_TRUE(record.fineAttenuationDB.empty());
    EXPECT_EQ(record.voltageRangeLowGain, 6.0f);
    EXPECT_EQ(record.voltageRangeSineMode, 5.0f);
    EXPECT_EQ(record.highGainDB, 12.0f);
    EXPECT_TRUE(record.reservedField.reservedFieldMap.empty());
    // A derived table computed from the old steps would no longer fit the new ones, so it goes
    // too.
    EXPECT_TRUE(record.lowGainAttenuationTable.empty());
}

TEST_F(VelmarCalDataAccessorsTest, OffsetDataReplacesTheChosenMeasurements) {
    const float fine[] = {1, 2};
    const float coarse[] = {3};
    // Kind 2 selects the high-gain mid-code voltages.
    store_.setOffsetData(0, 2, fine, 2, nullptr, 0, coarse, 1);
    const OffsetMeasurements& stored =
        store_.selfCalData.dcCalInfo.channelOffsetMeasurements[0].highGainMidCodeVoltages;
    EXPECT_THAT(stored.fineAttenuationMeasurements, ElementsAre(1, 2));
    EXPECT_TRUE(stored.midAttenuationMeasurements.empty());
    EXPECT_THAT(stored.coarseAttenuationMeasurements, ElementsAre(3));
    // The record was read above through the plain member, so the raised flag can come only from
    // the setter.
    EXPECT_TRUE(store_.derivedDataStale);
}

TEST_F(VelmarCalDataAccessorsTest, FlatnessCoefficientsAreSplitIntoRowsOfN) {
    // The setter changes this record in place, so the reference stays valid across the call.
    FlatnessCorrectionCoefficients& record =
        store_.externalCalData.flatnessCorrectionCalData.channelFlatnessCorrectionCoefficients[1];
    record.universalCorrectionFactor = {{1.0, 2.0}};
    const double low[] = {1, 2};
    const double high[] = {3, 4};
    const double fine[] = {5, 6, 7, 8, 9, 10};
    const double coarse[] = {11, 12};
    // The row arguments count rows, not values: with n = 2, a count of 3 reads six fine values and
    // splits them into {5, 6}, {7, 8} and {9, 10}.
    store_.setFlatnessCorrectionCoefficients(1, low, 2, high, fine, 3, nullptr, 0, coarse, 1);
    EXPECT_EQ(record.numPolynomialCoefficients, 2u);
    EXPECT_THAT(record.lowGainCorrectionCoefficients, ElementsAre(1, 2));
    EXPECT_THAT(record.highGainCorrectionCoefficientOffsets, ElementsAre(3, 4));
    EXPECT_EQ(record.fineAttenCorrectionCoefficientOffsets,
              (std::vector<std::vector<double>>{{5, 6}, {7, 8}, {9, 10}}));
    EXPECT_TRUE(record.midAttenCorrectionCoefficientOffsets.empty());
    EXPECT_EQ(record.coarseAttenCorrectionCoefficientOffsets, (std::vector<std::vector<double>>{{11, 12}}));
    // Unlike setChannelAttenuation, this setter leaves the fields it has no arguments for alone,
    // so the measured factors are kept.
    EXPECT_EQ(record.universalCorrectionFactor.size(), 1u);
}

TEST_F(VelmarCalDataAccessorsTest, CorrectionFactorsAreSortedByFrequencyThenCorrection) {
    const double frequencies[] = {3e6, 1e6, 2e6, 1e6};
    const double corrections[] = {0.3, 0.1, 0.2, -0.1};
    // The two arrays are joined by index before sorting, so 0.3 stays with 3e6. The two entries at
    // 1e6 are then ordered by their correction, -0.1 before 0.1.
    store_.setFlatnessCorrectionFactorMeasurements(0, frequencies, corrections, 4);
    const auto& factors =
        store_.externalCalData.flatnessCorrectionCalData.channelFlatnessCorrectionCoefficients[0]
            .universalCorrectionFactor;
    using Pair = std::pair<double, double>;
    EXPECT_THAT(factors, ElementsAre(Pair{1e6, -0.1}, Pair{1e6, 0.1}, Pair{2e6, 0.2}, Pair{3e6, 0.3}));

    // Values without an order of their own still sort safely.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // std::sort requires a strict weak ordering, and a plain less-than on doubles does not give
    // one once NaN is present. No particular order is expected here, just that the six pairs are
    // still there.
    const double unordered[] = {nan, 1.0, nan, -nan, 0.0, -0.0};
    store_.setFlatnessCorrectionFactorMeasurements(0, unordered, unordered, 6);
    EXPECT_EQ(factors.size(), 6u);
    // An empty set of measurements is valid and clears the earlier ones.
    store_.setFlatnessCorrectionFactorMeasurements(0, nullptr, nullptr, 0);
    EXPECT_TRUE(factors.empty());
}

// Every per-channel setter refuses an unreserved channel and changes nothing, not even the stale flag.
TEST_F(VelmarCalDataAccessorsTest, SettersRefuseUnreservedChannels) {
    // The arrays are long enough and not null, so the channel index is the one thing that can be
    // refused.
    const float f[16] = {};
    const double d[16] = {};
    void (*const setters[])(VelmarCalData&, const float*, const double*) = {
        [](VelmarCalData& s, const float* v, const double*) {
            s.setChannelAttenuation(2, v, 3, v, 3, 1, 1, 1, v, 4, v, 16);
        },
        [](VelmarCalData& s, const float* v, const double*) { s.setOffsetData(2, 0, v, 16, v, 4, v, 0); },
        [](VelmarCalData& s, const float*, const double* v) {
            s.setFlatnessCorrectionCoefficients(2, v, 3, v, v, 1, v, 1, v, 1);
        },
        [](VelmarCalData& s, const float*, const double* v) {
            s.setFlatnessCorrectionFactorMeasurements(2, v, v, 1);
        },
    };
    // The serialized form stands in for a field-by-field comparison of the records.
    std::string before;
    store_.serializeSelfCalDataToBlob(before);
    store_.serializeExternalCalDataToBlob(before);
    for (auto set : setters) {
        expectParameterError(detailOfFailure([&] { set(store_, f, d); }, kParameterError),
                             "The specified channel has not been reserved", 2);
        // A new string for each setter, filled by the same two calls in the same order, keeps it
        // comparable with the first one.
        std::string after;
        store_.serializeSelfCalDataToBlob(after);
        store_.serializeExternalCalDataToBlob(after);
        EXPECT_EQ(after, before);
        EXPECT_FALSE(store_.derivedDataStale);
    }
}

TEST_F(VelmarCalDataAccessorsTest, UnknownOffsetKindIsRefusedWithoutMarkingStale) {
    // The channel is reserved and the array matches its count, which leaves the kind as the sole
    // reason for refusal.
    const float fine[] = {1};
    for (const std::int32_t kind : {5, -1})
        expectSelectorError(
            detailOfFailure([&] { store_.setOffsetData(1, kind, fine, 1, nullptr, 0, nullptr, 0); },
                            kParameterError),
            "offsetKind", kind);
    EXPECT_FALSE(store_.derivedDataStale);
    // An unknown kind must not fall back to the slopes and overwrite them.
    EXPECT_TRUE(store_.selfCalData.dcCalInfo.channelOffsetMeasurements[1]
                    .lowGainSlopes.fineAttenuationMeasurements.empty());
}

TEST_F(VelmarCalDataAccessorsTest, NullArraysWithCountsAreRefused) {
    // Null is a fault only together with a count above 0: the medium and coarse arrays are null as
    // well, but with count 0, and the detail names the fine array.
    const std::string detail =
        detailOfFailure([&] { store_.setOffsetData(0, 0, nullptr, 16, nullptr, 0, nullptr, 0); }, 0xBFFA0058);
    EXPECT_THAT(detail, HasSubstr(R"("value":"fineAttenuationMeasurements")"));
    detailOfFailure(
        [&] {
            // The base coefficients are null while n is 3, so there is nothing to copy them from.
            store_.setFlatnessCorrectionCoefficients(0, nullptr, 3, nullptr, nullptr, 0, nullptr, 0, nullptr,
                                                     0);
        },
        0xBFFA0058);
    EXPECT_FALSE(store_.derivedDataStale);
}

}  // namespace
}  // namespace qxvelmarcaldata
