#pragma once

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "hardware/HardwareInterface.h"

namespace qxVelmarQXFgenPlugin {

// The board's password change as the exports offer it. A board answers a current password it does not
// hold as access denied, as it answers any protected write with a wrong password; here the caller learns
// that the old password it gave is the one refused. Neither password is ever shown.
inline void changeCalibrationPassword(HardwareInterface& board, const char* oldPassword,
                                      const char* newPassword) {
    try {
        board.changeCalibrationPassword(oldPassword, newPassword);
    } catch (const qxerr::Exception& refusal) {
        if (refusal.code() != qxerr::catalogue::qxapalerr_accessDenied.code)
            throw;
        QXERR_THROW_ENTRY(
            qxerr::catalogue::kErrorOldCalibrationPasswordMismatch,
            [](qxerr::ElaborationBuilder& b) { b.addUsageString("kUsageTypeParameterName", "oldPassword"); });
    }
}

}  // namespace qxVelmarQXFgenPlugin
