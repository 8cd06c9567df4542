/*
 * Gives loadFromArchiveBytes the error it raises when a record cannot be read completely.
 */
#include "qxVelmarCalData/CalDataArchive.h"

namespace qxvelmarcaldata {

void throwInvalidCalibrationData(CalConstants source) {
    throwInvalidCalConstants(
        source, [](qxerr::ElaborationBuilder& builder) { builder.addHeader("Invalid Calibration Data"); });
}

}  // namespace qxvelmarcaldata
