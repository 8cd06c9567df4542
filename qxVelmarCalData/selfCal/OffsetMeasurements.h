/*
 * Holds the archived per-setting values from which a channel's offset tables are derived, used
 * alike for slopes and for voltages.
 */
#pragma once

#include <vector>

#include <boost/serialization/nvp.hpp>

#include "calbs/SerializationTraits.h"
#include "qxVelmarCalData/ReservedField.h"

namespace qxvelmarcaldata {

// One measured value per fine, mid and coarse attenuator setting.
class OffsetMeasurements {
public:
    virtual ~OffsetMeasurements() = default;

    std::vector<float> fineAttenuationMeasurements;
    // Entry 0 belongs to medium setting 1: ChannelOffsetMeasurements.cpp takes medium 0 from fine
    // entry 0.
    std::vector<float> midAttenuationMeasurements;
    std::vector<float> coarseAttenuationMeasurements;
    ReservedField reservedField;

    template <class Archive>
    void serialize(Archive& archive, unsigned int) {
        // The member names become the archive's element names, and this order is the archived
        // order.
        archive& BOOST_SERIALIZATION_NVP(fineAttenuationMeasurements);
        archive& BOOST_SERIALIZATION_NVP(midAttenuationMeasurements);
        archive& BOOST_SERIALIZATION_NVP(coarseAttenuationMeasurements);
        archive& BOOST_SERIALIZATION_NVP(reservedField);
    }
};

}  // namespace qxvelmarcaldata
