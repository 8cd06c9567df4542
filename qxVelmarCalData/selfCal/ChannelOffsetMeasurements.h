#pragma once

#include <boost/serialization/nvp.hpp>

#include "qxVelmarCalData/ReservedField.h"
#include "qxVelmarCalData/selfCal/OffsetMeasurements.h"
#include "qxVelmarCalData/selfCal/OffsetTableEntry.h"

namespace qxvelmarcaldata {

// One channel's offset measurements: low-gain slopes, low-gain and high-gain mid-code voltages. The two
// offset tables after reservedField are derived from them (ChannelOffsetMeasurements.cpp) and
// never archived.
class ChannelOffsetMeasurements {
public:
    virtual ~ChannelOffsetMeasurements() = default;

    // Rebuilds the low-gain table and, when high-gain voltages are stored, the high-gain table (320
    // entries each; empty without high-gain voltages); highGainDB converts the low-gain slopes to the
    // high-gain path. Missing measurements
    // (high-gain voltages are needed when highGainDB is not 0), fewer than 16 fine or 4 mid values, or a
    // null code outside 0..65535 raise kErrorSelfCalConstsInvalid; a step count that is not finite
    // raises Boost.Math's rounding error.
    void computeOffsetTables(double highGainDB);
    const OffsetTable& getOffsetTable(bool highGain) const;

    OffsetMeasurements lowGainSlopes;
    OffsetMeasurements lowGainMidCodeVoltages;
    OffsetMeasurements highGainMidCodeVoltages;
    ReservedField reservedField;

    template <class Archive>
    void serialize(Archive& archive, unsigned int) {
        archive& BOOST_SERIALIZATION_NVP(lowGainSlopes);
        archive& BOOST_SERIALIZATION_NVP(lowGainMidCodeVoltages);
        archive& BOOST_SERIALIZATION_NVP(highGainMidCodeVoltages);
        archive& BOOST_SERIALIZATION_NVP(reservedField);
    }

    OffsetTable lowGainOffsetTable;
    OffsetTable highGainOffsetTable;
};

}  // namespace qxvelmarcaldata
