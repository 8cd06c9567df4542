/*
 * Stores one 16-bit DAC code with the adjustment information that belongs to it, as a part of the
 * external-calibration record.
 */
#pragma once

#include <cstdint>

#include <boost/serialization/nvp.hpp>

#include "qxVelmarCalData/AdjustmentInfo.h"
#include "qxVelmarCalData/ReservedField.h"

namespace qxvelmarcaldata {

// Calibration of the reference-clock frequency: the code of its DAC.
class FreqCalData {
public:
    virtual ~FreqCalData() = default;

    AdjustmentInfo freqAdjustmentInfo;
    // Stays 0 until it is set or loaded; the store's accessors apply no range check to it.
    std::uint16_t freqDACValue = 0;
    ReservedField reservedField;

    template <class Archive>
    void serialize(Archive& archive, unsigned int) {
        archive& BOOST_SERIALIZATION_NVP(freqAdjustmentInfo);
        archive& BOOST_SERIALIZATION_NVP(freqDACValue);
        archive& BOOST_SERIALIZATION_NVP(reservedField);
    }
};

}  // namespace qxvelmarcaldata
