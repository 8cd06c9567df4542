#pragma once

#include <vector>

#include <boost/serialization/nvp.hpp>

#include "calbs/SerializationTraits.h"
#include "qxVelmarCalData/ReservedField.h"
#include "qxVelmarCalData/selfCal/AttenuationTableEntry.h"

namespace qxvelmarcaldata {

// One channel's voltage ranges, high-gain path gain and the measured attenuation in dB of each coarse
// (per gain path), mid and fine attenuator setting, indexed by setting. The two attenuation tables
// after reservedField are derived from the archived members (ChannelAttenuation.cpp) and
// never archived.
class ChannelAttenuation {
public:
    virtual ~ChannelAttenuation() = default;

    // Rebuilds both tables (320 entries each) and marks the codes that exceed each path's voltage
    // limit. A record that does not hold 16 fine, 4 mid and 3 coarse values per path is refused with
    // kErrorSelfCalConstsInvalid and the tables are left as they were.
    void computeAttenuationTables();
    const AttenuationTable& getAttenuationTable(bool highGain) const;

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

    AttenuationTable lowGainAttenuationTable;
    AttenuationTable highGainAttenuationTable;
};

}  // namespace qxvelmarcaldata
