#pragma once

#include <boost/serialization/nvp.hpp>

#include "qxVelmarCalData/DCCalInfo.h"
#include "qxVelmarCalData/ReservedField.h"
#include "qxVelmarCalData/SelfCalHeader.h"

namespace qxvelmarcaldata {

// The self-calibration record, kept as one blob in the board's nonvolatile memory.
class SelfCalData {
public:
    virtual ~SelfCalData() = default;

    SelfCalHeader header;
    DCCalInfo dcCalInfo;
    ReservedField reservedField;

    template <class Archive>
    void serialize(Archive& archive, unsigned int) {
        archive& BOOST_SERIALIZATION_NVP(header);
        archive& BOOST_SERIALIZATION_NVP(dcCalInfo);
        archive& BOOST_SERIALIZATION_NVP(reservedField);
    }
};

}  // namespace qxvelmarcaldata
