/*
 * Groups the calibration ADC's adjustment details, coefficients and reference voltages into one
 * record that is archived as a unit.
 */
#pragma once

#include <boost/serialization/nvp.hpp>

#include "qxVelmarCalData/AdjustmentInfo.h"
#include "qxVelmarCalData/CalADCReferenceVoltages.h"
#include "qxVelmarCalData/GainOffset.h"
#include "qxVelmarCalData/ReservedField.h"

namespace qxvelmarcaldata {

// Calibration of the board's calibration ADC.
class ADCCalData {
public:
    virtual ~ADCCalData() = default;

    AdjustmentInfo calAdcAdjustmentInfo;
    GainOffset calAdcCoefficients;
    CalADCReferenceVoltages calAdcReferenceVoltages;
    ReservedField reservedField;

    // One template serves both directions, as & writes to an output archive and reads from an
    // input archive. Reordering the fields would therefore change the stored layout.
    template <class Archive>
    void serialize(Archive& archive, unsigned int) {
        archive& BOOST_SERIALIZATION_NVP(calAdcAdjustmentInfo);
        archive& BOOST_SERIALIZATION_NVP(calAdcCoefficients);
        archive& BOOST_SERIALIZATION_NVP(calAdcReferenceVoltages);
        archive& BOOST_SERIALIZATION_NVP(reservedField);
    }
};

}  // namespace qxvelmarcaldata
