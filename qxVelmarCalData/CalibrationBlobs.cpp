/*
 * Loads one calibration record from its blob and then flags the data derived from it.
 */
#include "qxVelmarCalData/CalibrationBlobs.h"

#include "qxVelmarCalData/CalDataArchive.h"
#include "qxVelmarCalData/CalDataErrors.h"

namespace qxvelmarcaldata {

void deserializeExternalCalDataFromBlob(std::span<const char> blob, VelmarCalData& store) {
    loadFromArchiveBytes(blob, store.externalCalData, CalConstants::externalCal);
    // Reached only when the load did not throw, so a failed blob leaves the flag untouched too.
    store.derivedDataStale = true;
}

void deserializeSelfCalDataFromBlob(std::span<const char> blob, VelmarCalData& store) {
    loadFromArchiveBytes(blob, store.selfCalData, CalConstants::selfCal);
    store.derivedDataStale = true;
}

}  // namespace qxvelmarcaldata
