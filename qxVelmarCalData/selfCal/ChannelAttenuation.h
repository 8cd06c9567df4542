#pragma once

#include <vector>

#include <boost/serialization/nvp.hpp>

#include "calbs/SerializationTraits.h"
#include "qxVelmarCalData/ReservedField.h"

namespace qxvelmarcaldata {

// One channel's voltage ranges, high-gain path gain and the measured attenuation in dB of each coarse
// (per gain path), mid and fine attenuator setting, indexed by setting.
class ChannelAttenuation {
public:
    virtual ~ChannelAttenuation() = default;

    float voltageRangeLowGain = 0.0f;
    float voltageRangeSineMode = 0.0f;
    float highGainDB = 0.0f;
    std::vector<float> highGainCoarseAttenuationDB;
    std::vector<float> lowGainCoarseAttenuationDB;
    std::vector<float> midAttenuationDB;
    std::vector<float> fineAttenuationDB;
    ReservedField reservedField;

    template <class Archive>
    void serialize(Archive& archive, unsigned int) {
        archive& BOOST_SERIALIZATION_NVP(voltageRangeLowGain);
        archive& BOOST_SERIALIZATION_NVP(voltageRangeSineMode);
        archive& BOOST_SERIALIZATION_NVP(highGainDB);
        archive& BOOST_SERIALIZATION_NVP(highGainCoarseAttenuationDB);
        archive& BOOST_SERIALIZATION_NVP(lowGainCoarseAttenuationDB);
        archive& BOOST_SERIALIZATION_NVP(midAttenuationDB);
        archive& BOOST_SERIALIZATION_NVP(fineAttenuationDB);
        archive& BOOST_SERIALIZATION_NVP(reservedField);
    }
};

}  // namespace qxvelmarcaldata
