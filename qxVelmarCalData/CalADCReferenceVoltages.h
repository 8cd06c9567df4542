/*
 * Keeps a pair of voltages, zero until set or loaded, which ADCCalData archives as one of its
 * fields.
 */
#pragma once

#include <boost/serialization/nvp.hpp>

#include "qxVelmarCalData/ReservedField.h"

namespace qxvelmarcaldata {

// The two reference voltages of the calibration ADC.
class CalADCReferenceVoltages {
public:
    virtual ~CalADCReferenceVoltages() = default;

    float referenceVoltageHigh = 0.0f;
    float referenceVoltageLow = 0.0f;
    ReservedField reservedField;

    // Saving and loading share this sequence, so both directions agree on the field order.
    template <class Archive>
    void serialize(Archive& archive, unsigned int) {
        archive& BOOST_SERIALIZATION_NVP(referenceVoltageHigh);
        archive& BOOST_SERIALIZATION_NVP(referenceVoltageLow);
        archive& BOOST_SERIALIZATION_NVP(reservedField);
    }
};

}  // namespace qxvelmarcaldata
