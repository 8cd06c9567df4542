// The derived flatness data of a channel's flatness record (externalCal/FlatnessCorrectionCoefficients.h).

#include "qxVelmarCalData/externalCal/FlatnessCorrectionCoefficients.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/json/JsonWriter.h"
#include "qxVelmarCalData/CalDataErrors.h"
#include "qxVelmarCalData/selfCal/AttenuationCode.h"

namespace qxvelmarcaldata {
namespace {

using PolynomialTable = std::vector<FlatnessPolynomial>;
using CoefficientRows = std::vector<std::vector<double>>;

// A channel without flatness calibration corrects nothing.
constexpr std::size_t kNeutralCoefficientCount = 4;

// The translator shows this text as a plain element of its ordered data.
[[noreturn]] void throwInvalidFlatnessPolynomials() {
    qxerr::Exception failure;
    // The builder writes into failure's own status, so the text has to be added before the throw
    // copies the exception.
    qxerr::ElaborationBuilder builder =
        QXERR_RAISE_ENTRY(failure.status(), qxerr::catalogue::kErrorExtCalConstsInvalid);
    // Without a builder the text is left out, but the exception is still thrown with its error
    // code.
    if (!builder.isNull()) {
        qxerr::json::addString(builder.position(), nullptr, "Invalid Flatness Polynomials",
                               qxerr::json::growStatusDetail, &failure.status());
    }
    throw failure;
}

// The row count is tested first because begin() + rowCount would run past the end of a shorter
// list. Extra rows and longer rows are accepted, as they are simply not read.
bool rowsHold(const CoefficientRows& rows, std::size_t rowCount, std::uint64_t coefficientCount) {
    return rows.size() >= rowCount &&
           std::all_of(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(rowCount),
                       [&](const std::vector<double>& row) { return row.size() >= coefficientCount; });
}

// What building the polynomials reads; a record of another shape (from a blob) must not be read past.
bool hasPolynomialShape(const FlatnessCorrectionCoefficients& record) {
    // The stored count sets the length required of every row. The 16 fine, 5 medium and 4 coarse
    // rows together cover the 320 codes.
    const std::uint64_t n = record.numPolynomialCoefficients;
    return record.lowGainCorrectionCoefficients.size() >= n &&
           record.highGainCorrectionCoefficientOffsets.size() >= n &&
           rowsHold(record.fineAttenCorrectionCoefficientOffsets, kFineStepCount, n) &&
           rowsHold(record.midAttenCorrectionCoefficientOffsets, kMediumSettingCount, n) &&
           rowsHold(record.coarseAttenCorrectionCoefficientOffsets, kCoarseBlockCount, n);
}

// The derivative of a 3-coefficient polynomial is linear and that of a 4-coefficient one
// quadratic, so both can be solved in closed form. Counts such as 1, 2 or 5 are refused.
StationaryPointFinder stationaryPointFinderFor(std::uint64_t coefficientCount) {
    switch (coefficientCount) {
        case 0:
            return StationaryPointFinder::none;
        case 3:
            return StationaryPointFinder::quadratic;
        case 4:
            return StationaryPointFinder::cubic;
        default:
            throwInvalidFlatnessPolynomials();
    }
}

std::vector<double> noStationaryPoints(const FlatnessPolynomial&) {
    return {};
}

// Solves p[1] + 2 p[2] x = 0. For {0, 0.04, -0.0005} this gives x = 40 MHz, where the correction
// peaks at 0.8 dB.
std::vector<double> stationaryPointOfQuadratic(const FlatnessPolynomial& p) {
    return {-p[1] / (2 * p[2])};
}

std::vector<double> stationaryPointsOfCubic(const FlatnessPolynomial& p) {
    // Discriminant of the derivative p[1] + 2 p[2] x + 3 p[3] x^2. For {0, 0.09, -0.006, 0.0001}
    // it is 0.000036, its root is 0.006, and the points are 30 and 10 MHz.
    const double discriminant = (2 * p[2]) * (2 * p[2]) - 4 * p[1] * 3 * p[3];
    // Written as a negation so that a NaN discriminant is also rejected. A discriminant of zero
    // yields the same point twice, which does not affect a maximum.
    if (!(discriminant >= 0))
        return {};
    const double root = std::sqrt(discriminant);
    return {(root - 2 * p[2]) / (6 * p[3]), (-2 * p[2] - root) / (6 * p[3])};
}

// Indexed by StationaryPointFinder.
constexpr std::array<std::vector<double> (*)(const FlatnessPolynomial&), 3> kStationaryPointRules{
    &noStationaryPoints, &stationaryPointOfQuadratic, &stationaryPointsOfCubic};

// The interior stationary points inside the band (NaN and infinite points fail the test), then the
// band's edges.
std::vector<double> collectCandidateFrequencies(StationaryPointFinder finder, const FlatnessPolynomial& p) {
    std::vector<double> candidates;
    // The enumerator is used as the array index, so the rule table and StationaryPointFinder must
    // keep the same order.
    for (double point : kStationaryPointRules[static_cast<std::size_t>(finder)](p)) {
        if (point > kFlatnessBandLowMHz && point < kFlatnessBandHighMHz)
            candidates.push_back(point);
    }
    // A maximum over a closed band can lie at an edge, so both edges are candidates even when no
    // interior point exists.
    candidates.push_back(kFlatnessBandLowMHz);
    candidates.push_back(kFlatnessBandHighMHz);
    return candidates;
}

// The largest correction over the band, never below 0.
std::vector<double> computeMaxima(StationaryPointFinder finder, const PolynomialTable& table) {
    std::vector<double> maxima;
    maxima.reserve(table.size());
    for (const FlatnessPolynomial& polynomial : table) {
        // Starting from 0.0 means that a polynomial negative across the whole band reports 0.0.
        // Results follow table order, so entry i belongs to code i.
        double maximum = 0.0;
        for (double frequency : collectCandidateFrequencies(finder, polynomial))
            maximum = std::max(maximum, evaluateFlatnessPolynomial(polynomial, frequency));
        maxima.push_back(maximum);
    }
    return maxima;
}

}  // namespace

void FlatnessCorrectionCoefficients::computeFlatnessData() {
    // This list alone decides whether the record counts as uncalibrated. The other lists are then
    // ignored, whatever they hold.
    if (lowGainCorrectionCoefficients.empty()) {
        lowGainPolynomials.assign(kAttenuationCodeCount, FlatnessPolynomial(kNeutralCoefficientCount, 0.0));
        highGainPolynomials = lowGainPolynomials;
        // Selects the rule without stationary points, although the neutral polynomials have four
        // zero coefficients. The count is an archived member, so a record saved afterwards carries
        // the 0.
        numPolynomialCoefficients = 0;
    } else {
        if (!hasPolynomialShape(*this))
            throwInvalidFlatnessPolynomials();
        buildPolynomials();
    }
    // Throws for an unsupported count before any maxima are touched, though the polynomials have
    // been rebuilt by then.
    const StationaryPointFinder finder = stationaryPointFinderFor(numPolynomialCoefficients);
    // Held in a local until the high-gain maxima also exist, so a failure in either computation
    // leaves both old lists in place.
    std::vector<double> lowGain = computeMaxima(finder, lowGainPolynomials);
    highGainMaxima = computeMaxima(finder, highGainPolynomials);
    lowGainMaxima = std::move(lowGain);
    stationaryPointFinder = finder;
}

// Requires hasPolynomialShape to have passed, because the rows are indexed here without checks.
void FlatnessCorrectionCoefficients::buildPolynomials() {
    const std::size_t n = numPolynomialCoefficients;
    lowGainPolynomials.clear();
    highGainPolynomials.clear();
    for (std::size_t code = 0; code < kAttenuationCodeCount; ++code) {
        // A code is coarse * 80 + medium * 16 + fine. Code 137 uses fine row 137 % 16 = 9, medium
        // row 8 % 5 = 3 and coarse row 137 / 80 = 1.
        const std::vector<double>& fine = fineAttenCorrectionCoefficientOffsets[code % kFineStepCount];
        const std::vector<double>& mid =
            midAttenCorrectionCoefficientOffsets[(code / kFineStepCount) % kMediumSettingCount];
        const std::vector<double>& coarse =
            coarseAttenCorrectionCoefficientOffsets[code / kCodesPerCoarseBlock];
        FlatnessPolynomial lowGain(n);
        FlatnessPolynomial highGain(n);
        for (std::size_t i = 0; i < n; ++i) {
            lowGain[i] = fine[i] + lowGainCorrectionCoefficients[i] + mid[i] + coarse[i];
            // The high-gain polynomial is the finished low-gain one plus the path's offset, so a
            // change to any attenuator row moves both paths.
            highGain[i] = lowGain[i] + highGainCorrectionCoefficientOffsets[i];
        }
        lowGainPolynomials.push_back(std::move(lowGain));
        highGainPolynomials.push_back(std::move(highGain));
    }
}

const std::vector<FlatnessPolynomial>& FlatnessCorrectionCoefficients::getPolynomials(bool highGain) const {
    return highGain ? highGainPolynomials : lowGainPolynomials;
}

const std::vector<double>& FlatnessCorrectionCoefficients::getMaxima(bool highGain) const {
    return highGain ? highGainMaxima : lowGainMaxima;
}

}  // namespace qxvelmarcaldata
