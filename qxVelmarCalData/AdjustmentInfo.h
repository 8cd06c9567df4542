#pragma once

#include <boost/serialization/nvp.hpp>

#include "qxVelmarCalData/ReservedField.h"
#include "qxVelmarCalData/SerializableQxtypesAbsoluteTime.h"

namespace qxvelmarcaldata {

// When, at what temperature and whether one adjustment (calibration ADC, reference-clock frequency or
// flatness) was made.
class AdjustmentInfo {
public:
    virtual ~AdjustmentInfo() = default;

    SerializableQxtypesAbsoluteTime date = unixEpochTimestamp();
    float temperature = 0.0f;
    bool valid = false;
    ReservedField reservedField;

    template <class Archive>
    void serialize(Archive& archive, unsigned int) {
        archive& BOOST_SERIALIZATION_NVP(date);
        archive& BOOST_SERIALIZATION_NVP(temperature);
        archive& BOOST_SERIALIZATION_NVP(valid);
        archive& BOOST_SERIALIZATION_NVP(reservedField);
    }
};

}  // namespace qxvelmarcaldata
