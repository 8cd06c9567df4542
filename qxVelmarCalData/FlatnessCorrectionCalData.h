/*
 * Holds the flatness part of the external-calibration record: one adjustment stamp shared by the
 * channels, and one set of coefficients per channel.
 */
#pragma once

#include <vector>

#include <boost/serialization/nvp.hpp>

#include "qxVelmarCalData/AdjustmentInfo.h"
#include "qxVelmarCalData/ReservedField.h"
#include "qxVelmarCalData/externalCal/FlatnessCorrectionCoefficients.h"

namespace qxvelmarcaldata {

// Flatness correction of every channel, indexed by 0-based channel number.
class FlatnessCorrectionCalData {
public:
    virtual ~FlatnessCorrectionCalData() = default;

    AdjustmentInfo flatnessCorrectionAdjustmentInfo;
    // Starts empty, and its size decides which channels the flatness setters accept: with two
    // elements, channels 0 and 1 pass and 2 is refused.
    std::vector<FlatnessCorrectionCoefficients> channelFlatnessCorrectionCoefficients;
    ReservedField reservedField;

    template <class Archive>
    void serialize(Archive& archive, unsigned int) {
        archive& BOOST_SERIALIZATION_NVP(flatnessCorrectionAdjustmentInfo);
        archive& BOOST_SERIALIZATION_NVP(channelFlatnessCorrectionCoefficients);
        archive& BOOST_SERIALIZATION_NVP(reservedField);
    }
};

}  // namespace qxvelmarcaldata
