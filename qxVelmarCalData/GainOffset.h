#pragma once

#include <boost/serialization/nvp.hpp>

namespace qxvelmarcaldata {

// Gain and offset of the calibration ADC.
class GainOffset {
public:
    float gain = 0.0f;
    float offset = 0.0f;

    template <class Archive>
    void serialize(Archive& archive, unsigned int) {
        archive& BOOST_SERIALIZATION_NVP(gain);
        archive& BOOST_SERIALIZATION_NVP(offset);
    }
};

}  // namespace qxvelmarcaldata
