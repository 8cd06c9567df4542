/*
 * Groups the ADC, frequency and flatness calibration with a header and a reserved slot, so that
 * one archive call saves or restores them together. The archive's & operator writes when saving
 * and reads when loading, so a single member template serves both directions.
 */
#pragma once

#include <boost/serialization/nvp.hpp>

#include "qxVelmarCalData/ADCCalData.h"
#include "qxVelmarCalData/ExternalCalHeader.h"
#include "qxVelmarCalData/FlatnessCorrectionCalData.h"
#include "qxVelmarCalData/FreqCalData.h"
#include "qxVelmarCalData/ReservedField.h"

namespace qxvelmarcaldata {

// The external-calibration record, kept as one blob in the board's nonvolatile memory.
class ExternalCalData {
public:
    virtual ~ExternalCalData() = default;

    ExternalCalHeader header;
    ADCCalData adcCalData;
    FreqCalData freqCalData;
    FlatnessCorrectionCalData flatnessCorrectionCalData;
    ReservedField reservedField;

    template <class Archive>
    void serialize(Archive& archive, unsigned int) {
        // Binary archives ignore the names and go by position, so this order is the stored layout
        // and a reordering breaks existing blobs.
        archive& BOOST_SERIALIZATION_NVP(header);
        archive& BOOST_SERIALIZATION_NVP(adcCalData);
        archive& BOOST_SERIALIZATION_NVP(freqCalData);
        archive& BOOST_SERIALIZATION_NVP(flatnessCorrectionCalData);
        archive& BOOST_SERIALIZATION_NVP(reservedField);
    }
};

}  // namespace qxvelmarcaldata
