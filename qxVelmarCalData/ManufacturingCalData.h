/*
 * Combines a revision stamp, the board's identity and a scratch word into the manufacturing part
 * of the store. Unlike the two calibration records it has no separate header, so the stamp and
 * scratch word are direct members.
 */
#pragma once

#include <cstdint>

#include <boost/serialization/nvp.hpp>

#include "qxVelmarCalData/ModuleInfo.h"
#include "qxVelmarCalData/ReservedField.h"
#include "qxVelmarCalData/RevisionInfo.h"

namespace qxvelmarcaldata {

// The manufacturing record. No blob holds it; it is only ever written, to files.
class ManufacturingCalData {
public:
    ManufacturingCalData() = default;
    explicit ManufacturingCalData(const ModuleInfo& moduleInfo) : moduleInfo(moduleInfo) {}
    virtual ~ManufacturingCalData() = default;

    // Carries signature 42, where the calibration headers start with 43; both constructors leave
    // this default in place.
    RevisionInfo revisionInfo{kManufacturingSignature, 0, 0};
    ModuleInfo moduleInfo;
    std::uint32_t scratch = 0;
    ReservedField reservedField;

    template <class Archive>
    void serialize(Archive& archive, unsigned int) {
        archive& BOOST_SERIALIZATION_NVP(revisionInfo);
        archive& BOOST_SERIALIZATION_NVP(moduleInfo);
        archive& BOOST_SERIALIZATION_NVP(scratch);
        archive& BOOST_SERIALIZATION_NVP(reservedField);
    }
};

}  // namespace qxvelmarcaldata
