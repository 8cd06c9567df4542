#include "qxVelmarCalData/CalDataArchive.h"

#include "foundation/qxerr/Exception.h"

namespace qxvelmarcaldata {

void throwInvalidCalibrationData(std::int32_t errorCode) {
    QXERR_THROW(errorCode,
                [](qxerr::ElaborationBuilder& builder) { builder.addHeader("Invalid Calibration Data"); });
}

}  // namespace qxvelmarcaldata
