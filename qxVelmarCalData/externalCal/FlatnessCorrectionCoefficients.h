#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <boost/serialization/nvp.hpp>

#include "calbs/SerializationTraits.h"
#include "qxVelmarCalData/ReservedField.h"
#include "qxVelmarCalData/externalCal/FlatnessPolynomial.h"

namespace qxvelmarcaldata {

// One channel's flatness polynomial: numPolynomialCoefficients coefficients per polynomial, the
// high-gain path's offsets, one offset row per fine, mid and coarse attenuator setting, and the
// (frequency, dB correction) pairs in ascending order of frequency. The polynomials and maxima after
// reservedField are derived from the archived members (FlatnessCorrectionCoefficients.cpp) and
// never archived.
class FlatnessCorrectionCoefficients {
public:
    virtual ~FlatnessCorrectionCoefficients() = default;

    // Rebuilds the 320 polynomials of each gain path and their maxima over the band. A record without
    // coefficients gets neutral polynomials and numPolynomialCoefficients 0. A coefficient count other
    // than 0, 3 or 4, or rows too few or too short for it, raise kErrorExtCalConstsInvalid ("Invalid
    // Flatness Polynomials") and leave the maxima as they were.
    void computeFlatnessData();
    const std::vector<FlatnessPolynomial>& getPolynomials(bool highGain) const;
    const std::vector<double>& getMaxima(bool highGain) const;

    std::uint64_t numPolynomialCoefficients = 0;
    std::vector<double> lowGainCorrectionCoefficients;
    std::vector<double> highGainCorrectionCoefficientOffsets;
    std::vector<std::vector<double>> fineAttenCorrectionCoefficientOffsets;
    std::vector<std::vector<double>> midAttenCorrectionCoefficientOffsets;
    std::vector<std::vector<double>> coarseAttenCorrectionCoefficientOffsets;
    std::vector<std::pair<double, double>> universalCorrectionFactor;
    ReservedField reservedField;

    template <class Archive>
    void serialize(Archive& archive, unsigned int) {
        archive& BOOST_SERIALIZATION_NVP(numPolynomialCoefficients);
        archive& BOOST_SERIALIZATION_NVP(lowGainCorrectionCoefficients);
        archive& BOOST_SERIALIZATION_NVP(highGainCorrectionCoefficientOffsets);
        archive& BOOST_SERIALIZATION_NVP(fineAttenCorrectionCoefficientOffsets);
        archive& BOOST_SERIALIZATION_NVP(midAttenCorrectionCoefficientOffsets);
        archive& BOOST_SERIALIZATION_NVP(coarseAttenCorrectionCoefficientOffsets);
        archive& BOOST_SERIALIZATION_NVP(universalCorrectionFactor);
        archive& BOOST_SERIALIZATION_NVP(reservedField);
    }

    std::vector<FlatnessPolynomial> lowGainPolynomials;
    std::vector<FlatnessPolynomial> highGainPolynomials;
    StationaryPointFinder stationaryPointFinder = StationaryPointFinder::none;
    std::vector<double> lowGainMaxima;
    std::vector<double> highGainMaxima;

private:
    void buildPolynomials();
};

}  // namespace qxvelmarcaldata
