/*
 * Carries the revision stamp, a text and a scratch word at the head of the external-calibration
 * record. Procedure 2 of the store's selectors reaches the stamp and the scratch word here.
 */
#pragma once

#include <cstdint>
#include <string>

#include <boost/serialization/nvp.hpp>

#include "qxVelmarCalData/ReservedField.h"
#include "qxVelmarCalData/RevisionInfo.h"

namespace qxvelmarcaldata {

class ExternalCalHeader {
public:
    ExternalCalHeader() = default;
    explicit ExternalCalHeader(const RevisionInfo& revisionInfo) : revisionInfo(revisionInfo) {}
    virtual ~ExternalCalHeader() = default;

    // The one-argument constructor replaces this default stamp, signature 43 with both versions 0.
    RevisionInfo revisionInfo{kCalibrationSignature, 0, 0};
    std::string miscInfo;
    std::uint32_t scratch = 0;
    ReservedField reservedField;

    template <class Archive>
    void serialize(Archive& archive, unsigned int) {
        archive& BOOST_SERIALIZATION_NVP(revisionInfo);
        archive& BOOST_SERIALIZATION_NVP(miscInfo);
        archive& BOOST_SERIALIZATION_NVP(scratch);
        archive& BOOST_SERIALIZATION_NVP(reservedField);
    }
};

}  // namespace qxvelmarcaldata
