#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <boost/serialization/nvp.hpp>

#include "calbs/SerializationTraits.h"
#include "qxVelmarCalData/ReservedField.h"

namespace qxvelmarcaldata {

// One channel's flatness polynomial: numPolynomialCoefficients coefficients per polynomial, the
// high-gain path's offsets, one offset row per fine, mid and coarse attenuator setting, and the
// (frequency, dB correction) pairs in ascending order of frequency.
class FlatnessCorrectionCoefficients {
public:
    virtual ~FlatnessCorrectionCoefficients() = default;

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
};

}  // namespace qxvelmarcaldata
