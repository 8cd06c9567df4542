/*
 * Tests how a flatness record turns its coefficients into one polynomial for each of 320 codes and
 * gain paths, and how it finds the maximum of each over the band from 0 to 80 MHz. Helpers build a
 * well-formed record, which the tests then adjust or damage before calling computeFlatnessData.
 * The computation checks the record's shape first, so a refused record keeps the maxima of the
 * last successful run.
 */
#include <cstddef>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "qxVelmarCalData/externalCal/FlatnessCorrectionCoefficients.h"
#include "tests/qxVelmarCalData/CalDataTestSupport.h"

namespace qxvelmarcaldata {
namespace {

using ::testing::Each;
using ::testing::HasSubstr;

using Rows = std::vector<std::vector<double>>;

// n base coefficients, every offset row (16 fine, 5 mid, 4 coarse) zero.
FlatnessCorrectionCoefficients recordWithBase(const std::vector<double>& base) {
    FlatnessCorrectionCoefficients record;
    const std::size_t n = base.size();
    record.numPolynomialCoefficients = n;
    record.lowGainCorrectionCoefficients = base;
    // Zero high-gain offsets make the polynomials of both gain paths equal, so one expected value
    // serves both.
    record.highGainCorrectionCoefficientOffsets.assign(n, 0.0);
    record.fineAttenCorrectionCoefficientOffsets = Rows(16, std::vector<double>(n, 0.0));
    record.midAttenCorrectionCoefficientOffsets = Rows(5, std::vector<double>(n, 0.0));
    record.coarseAttenCorrectionCoefficientOffsets = Rows(4, std::vector<double>(n, 0.0));
    return record;
}

// Every coefficient vector and row resized to n.
void withCoefficientCount(FlatnessCorrectionCoefficients& record, std::size_t n) {
    // Count, vectors and rows change together, so the record stays consistent and a refusal can
    // only come from n itself.
    record.numPolynomialCoefficients = n;
    record.lowGainCorrectionCoefficients.resize(n);
    record.highGainCorrectionCoefficientOffsets.resize(n);
    for (Rows* rows :
         {&record.fineAttenCorrectionCoefficientOffsets, &record.midAttenCorrectionCoefficientOffsets,
          &record.coarseAttenCorrectionCoefficientOffsets})
        for (std::vector<double>& row : *rows)
            row.resize(n);
}

struct MaximumCase {
    // Coefficients by rising power of the frequency in MHz, the constant term first.
    std::vector<double> base;
    double maximum;
    StationaryPointFinder finder;
};

TEST(FlatnessCorrectionCoefficientsTest, MaximaComeFromBandEdgesAndInteriorStationaryPoints) {
    // In the first case the slope 2 - 0.2x is zero at x = 10, where the value is 20 - 10 = 10,
    // above the edges' 0 and -480. In the third, x = 2 gives 8 - 8/3 = 16/3. In the last, the
    // upper edge gives -1 + 80 = 79.
    const MaximumCase cases[] = {
        {{0, 2, -0.1}, 10.0, StationaryPointFinder::quadratic},           // stationary point 10 MHz
        {{0, -1, 0.001}, 0.0, StationaryPointFinder::quadratic},          // 500 MHz lies outside the band
        {{0, 4, 0, -1.0 / 3}, 16.0 / 3, StationaryPointFinder::cubic},    // points -2 (dropped) and 2
        {{1, 1, 0, 1}, 1 + 80 + 512000.0, StationaryPointFinder::cubic},  // no real points: the edges only
        {{-1, 1, 0}, 79.0, StationaryPointFinder::quadratic},             // c2 = 0: an infinite point
    };
    for (const MaximumCase& c : cases) {
        SCOPED_TRACE(c.maximum);
        FlatnessCorrectionCoefficients record = recordWithBase(c.base);
        record.computeFlatnessData();
        ASSERT_EQ(record.getMaxima(false).size(), 320u);
        ASSERT_EQ(record.getMaxima(true).size(), 320u);
        // With zero offset rows, the 320 codes share one polynomial and therefore one maximum.
        for (double maximum : record.getMaxima(false))
            EXPECT_DOUBLE_EQ(maximum, c.maximum);
        // The finder follows the number of coefficients: three select the quadratic one, four the
        // cubic one, even when the leading coefficient is zero.
        EXPECT_EQ(record.stationaryPointFinder, c.finder);
    }
}

TEST(FlatnessCorrectionCoefficientsTest, ARecordWithoutCoefficientsIsNeutral) {
    FlatnessCorrectionCoefficients record;
    // A count without any coefficients behind it is reset to 0 instead of being refused.
    record.numPolynomialCoefficients = 7;
    record.computeFlatnessData();
    EXPECT_EQ(record.numPolynomialCoefficients, 0u);
    for (bool highGain : {false, true}) {
        ASSERT_EQ(record.getPolynomials(highGain).size(), 320u);
        // The neutral polynomials still hold four zero coefficients, although the count is 0.
        EXPECT_THAT(record.getPolynomials(highGain), Each(std::vector<double>(4, 0.0)));
        EXPECT_THAT(record.getMaxima(highGain), Each(0.0));
    }
}

TEST(FlatnessCorrectionCoefficientsTest, PolynomialsAddTheOffsetRowsOfTheirCode) {
    FlatnessCorrectionCoefficients record = recordWithBase({0.5, 0.25, 0.125});
    // Fine steps alter only the constant term, medium steps the linear one and coarse blocks the
    // quadratic one, so a wrong row shows up in its own coefficient.
    record.highGainCorrectionCoefficientOffsets = {3, 2, 1};
    for (std::size_t k = 0; k < 16; ++k)
        record.fineAttenCorrectionCoefficientOffsets[k][0] = static_cast<double>(k);
    for (std::size_t j = 0; j < 5; ++j)
        record.midAttenCorrectionCoefficientOffsets[j][1] = 100.0 * static_cast<double>(j);
    for (std::size_t b = 0; b < 4; ++b)
        record.coarseAttenCorrectionCoefficientOffsets[b][2] = 1000.0 * static_cast<double>(b);
    record.computeFlatnessData();
    // Code 98: coarse block 1, medium 1, fine step 2.
    EXPECT_EQ(record.getPolynomials(false)[98], (std::vector<double>{2.5, 100.25, 1000.125}));
    EXPECT_EQ(record.getPolynomials(true)[98], (std::vector<double>{5.5, 102.25, 1001.125}));
    // The last code, 319 = 3 * 80 + 4 * 16 + 15, uses the last row of each kind.
    EXPECT_EQ(record.getPolynomials(false)[319], (std::vector<double>{15.5, 400.25, 3000.125}));
}

TEST(FlatnessCorrectionCoefficientsTest, EvaluationTakesMegahertz) {
    const FlatnessPolynomial polynomial{0.5, -2.0, 0.25};
    // At 1 MHz the sum is 0.5 - 2 + 0.25 = -1.25. The store's own query takes hertz instead, so a
    // caller must not mix the two.
    EXPECT_DOUBLE_EQ(evaluateFlatnessPolynomial(polynomial, 1.0), -1.25);
    EXPECT_DOUBLE_EQ(evaluateFlatnessPolynomial(polynomial, 0.0), 0.5);
    EXPECT_EQ(evaluateFlatnessPolynomial({}, 3.0), 0.0);
}

TEST(FlatnessCorrectionCoefficientsTest, InvalidPolynomialsAreRefusedAndKeepTheMaxima) {
    // The first two keep a consistent shape but use 2 and 5 coefficients, outside the accepted 3
    // and 4. The third claims a huge count that the vectors do not back, and the others shorten
    // one vector or row each.
    void (*const spoilers[])(FlatnessCorrectionCoefficients&) = {
        [](FlatnessCorrectionCoefficients& r) { withCoefficientCount(r, 2); },
        [](FlatnessCorrectionCoefficients& r) { withCoefficientCount(r, 5); },
        [](FlatnessCorrectionCoefficients& r) { r.numPolynomialCoefficients = 1u << 30; },
        [](FlatnessCorrectionCoefficients& r) { r.lowGainCorrectionCoefficients.pop_back(); },
        [](FlatnessCorrectionCoefficients& r) { r.highGainCorrectionCoefficientOffsets.clear(); },
        [](FlatnessCorrectionCoefficients& r) { r.fineAttenCorrectionCoefficientOffsets.pop_back(); },
        [](FlatnessCorrectionCoefficients& r) { r.midAttenCorrectionCoefficientOffsets[4].pop_back(); },
        [](FlatnessCorrectionCoefficients& r) { r.coarseAttenCorrectionCoefficientOffsets.resize(3); },
    };
    for (auto spoil : spoilers) {
        FlatnessCorrectionCoefficients record = recordWithBase({1, 0, 0});
        // This first run fills the maxima with 1.0, the value the later checks expect to survive
        // the refusal.
        record.computeFlatnessData();
        spoil(record);
        // Inside this namespace, testing means the project's own helper namespace; GoogleTest
        // names need the leading colons.
        const std::string detail =
            testing::detailOfFailure([&] { record.computeFlatnessData(); }, 0xBFFA9095);
        EXPECT_THAT(detail, HasSubstr(R"("ordered_data":["Invalid Flatness Polynomials"])"));
        EXPECT_THAT(record.getMaxima(false), Each(1.0));
        EXPECT_THAT(record.getMaxima(true), Each(1.0));
    }
}

}  // namespace
}  // namespace qxvelmarcaldata
