/*
 * Heads the self-calibration record with a revision stamp and a scratch word, both reached through
 * procedure 1 of the store's selectors.
 */
#pragma once

#include <cstdint>

#include <boost/serialization/nvp.hpp>

#include "qxVelmarCalData/ReservedField.h"
#include "qxVelmarCalData/RevisionInfo.h"

namespace qxvelmarcaldata {

class SelfCalHeader {
public:
    SelfCalHeader() = default;
    explicit SelfCalHeader(const RevisionInfo& revisionInfo) : revisionInfo(revisionInfo) {}
    virtual ~SelfCalHeader() = default;

    // Starts with the same signature as ExternalCalHeader, but the archived layouts differ, since
    // that header also stores a text.
    RevisionInfo revisionInfo{kCalibrationSignature, 0, 0};
    std::uint32_t scratch = 0;
    ReservedField reservedField;

    template <class Archive>
    void serialize(Archive& archive, unsigned int) {
        archive& BOOST_SERIALIZATION_NVP(revisionInfo);
        archive& BOOST_SERIALIZATION_NVP(scratch);
        archive& BOOST_SERIALIZATION_NVP(reservedField);
    }
};

}  // namespace qxvelmarcaldata
