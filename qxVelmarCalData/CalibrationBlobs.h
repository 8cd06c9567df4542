#pragma once

#include <span>

#include "qxVelmarCalData/VelmarCalData.h"

// Reading the external-calibration and self-calibration blobs of a board's nonvolatile memory into a
// store (hardware/calDataLoad/ fetches them from the board). Each replaces one record of the store only
// when the whole blob was read; on any failure the store is left as it was. A bad archive header fails
// with the archive's own error (boost::archive::archive_exception); everything else with the record's
// qxerr code.
namespace qxvelmarcaldata {

// Replaces externalCalData and marks the derived data stale; errors kErrorExtCalConstsInvalid.
void deserializeExternalCalDataFromBlob(std::span<const char> blob, VelmarCalData& store);
// Replaces selfCalData and marks the derived data stale; errors kErrorSelfCalConstsInvalid.
void deserializeSelfCalDataFromBlob(std::span<const char> blob, VelmarCalData& store);

}  // namespace qxvelmarcaldata
