#pragma once

#include "hardware/driverProxy/VelmarDriverProxyInterface.h"
#include "qxVelmarCalData/VelmarCalData.h"

// Loading the calibration blobs from a board's nonvolatile memory through its kernel-driver proxy, at
// bring-up and after a self-calibration. Kept apart from the store so that the store and its archives do
// not depend on the hardware layer.
namespace qxvelmarcaldata {

// Read the blob from the board (its size, then exactly that many bytes) and deserialize it into the
// store (CalibrationBlobs.h). A driver failure is raised as the driver's status; a size of 0 or a short
// read as the record's code, before anything is parsed. The store is left as it was on any failure.
void loadSelfCalDataFromHardware(qxVelmarQXFgenPlugin::VelmarDriverProxyInterface& proxy,
                                 VelmarCalData& store);
void loadExternalCalDataFromHardware(qxVelmarQXFgenPlugin::VelmarDriverProxyInterface& proxy,
                                     VelmarCalData& store);

}  // namespace qxvelmarcaldata
