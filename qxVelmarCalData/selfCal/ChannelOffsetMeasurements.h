#pragma once

#include <boost/serialization/nvp.hpp>

#include "qxVelmarCalData/ReservedField.h"
#include "qxVelmarCalData/selfCal/OffsetMeasurements.h"

namespace qxvelmarcaldata {

// One channel's offset measurements: low-gain slopes, low-gain and high-gain mid-code voltages.
class ChannelOffsetMeasurements {
public:
    virtual ~ChannelOffsetMeasurements() = default;

    OffsetMeasurements lowGainSlopes;
    OffsetMeasurements lowGainMidCodeVoltages;
    OffsetMeasurements highGainMidCodeVoltages;
    ReservedField reservedField;

    template <class Archive>
    void serialize(Archive& archive, unsigned int) {
        archive& BOOST_SERIALIZATION_NVP(lowGainSlopes);
        archive& BOOST_SERIALIZATION_NVP(lowGainMidCodeVoltages);
        archive& BOOST_SERIALIZATION_NVP(highGainMidCodeVoltages);
        archive& BOOST_SERIALIZATION_NVP(reservedField);
    }
};

}  // namespace qxvelmarcaldata
