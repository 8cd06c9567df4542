/*
 * Defines the signatures and the version stamp that the manufacturing record and the two
 * calibration headers embed. The numbers are only stored here; no check compares them.
 */
#pragma once

#include <cstdint>

#include <boost/serialization/nvp.hpp>

#include "qxVelmarCalData/ReservedField.h"

namespace qxvelmarcaldata {

// Signatures that stamp new records.
inline constexpr std::uint32_t kManufacturingSignature = 42;
// Shared by the self-calibration and external-calibration headers, so the signature alone cannot
// tell these two records apart.
inline constexpr std::uint32_t kCalibrationSignature = 43;

// Stamps each of the three top records; the calibration API reports it by procedure.
class RevisionInfo {
public:
    // Leaves the signature at 0, which matches neither constant; the records that embed a stamp
    // pass their own signature instead.
    RevisionInfo() = default;
    RevisionInfo(std::uint32_t signature, std::uint32_t version, std::uint32_t oldestCompatibilityVersion)
        : signature(signature), version(version), oldestCompatibilityVersion(oldestCompatibilityVersion) {}
    virtual ~RevisionInfo() = default;

    std::uint32_t signature = 0;
    std::uint32_t version = 0;
    std::uint32_t oldestCompatibilityVersion = 0;
    ReservedField reservedField;

    template <class Archive>
    void serialize(Archive& archive, unsigned int) {
        archive& BOOST_SERIALIZATION_NVP(signature);
        archive& BOOST_SERIALIZATION_NVP(version);
        archive& BOOST_SERIALIZATION_NVP(oldestCompatibilityVersion);
        archive& BOOST_SERIALIZATION_NVP(reservedField);
    }
};

}  // namespace qxvelmarcaldata
