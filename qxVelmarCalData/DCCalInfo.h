#pragma once

#include <cstdint>
#include <vector>

#include <boost/serialization/nvp.hpp>

#include "qxVelmarCalData/ReservedField.h"
#include "qxVelmarCalData/selfCal/ChannelAttenuation.h"
#include "qxVelmarCalData/selfCal/ChannelOffsetMeasurements.h"

namespace qxvelmarcaldata {

// The self-calibration constants: the main gain DAC code and, per 0-based channel number, the
// attenuation and offset measurements.
class DCCalInfo {
public:
    std::uint16_t gainDacValue = 0;
    std::vector<ChannelAttenuation> residualGains;
    std::vector<ChannelOffsetMeasurements> channelOffsetMeasurements;
    ReservedField reservedField;

    template <class Archive>
    void serialize(Archive& archive, unsigned int) {
        archive& BOOST_SERIALIZATION_NVP(gainDacValue);
        archive& BOOST_SERIALIZATION_NVP(residualGains);
        archive& BOOST_SERIALIZATION_NVP(channelOffsetMeasurements);
        archive& BOOST_SERIALIZATION_NVP(reservedField);
    }
};

}  // namespace qxvelmarcaldata
