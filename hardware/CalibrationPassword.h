#pragma once

#include <utility>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "hardware/HardwareInterface.h"

namespace qxVelmarQXFgenPlugin {

// Whose calibration password a protected write sends: a parameter of the call, or the one the calibration
// session was opened with.
struct CalibrationPasswordSource {
    const char* parameterName = nullptr;  // null: the session's own
};

// Runs a write the board protects with its calibration password. A board answers a password it does not
// hold as access denied, which would send the caller to a folder's permissions; here the caller learns that
// the password was refused, and whose. Neither password is ever shown.
template <typename Write>
void withCalibrationPassword(CalibrationPasswordSource source, Write&& write) {
    try {
        std::forward<Write>(write)();
    } catch (const qxerr::Exception& refusal) {
        if (refusal.code() != qxerr::catalogue::qxapalerr_accessDenied.code)
            throw;
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorCalibrationPasswordMismatch,
                          [&](qxerr::ElaborationBuilder& b) {
                              if (source.parameterName)
                                  b.addUsageString("kUsageTypeParameterName", source.parameterName);
                              else
                                  b.addElaboration("kCalSessionPasswordRefused");
                          });
    }
}

// The board's password change as the exports offer it: the current password is the one checked.
inline void changeCalibrationPassword(HardwareInterface& board, const char* oldPassword,
                                      const char* newPassword) {
    withCalibrationPassword({"oldPassword"},
                            [&] { board.changeCalibrationPassword(oldPassword, newPassword); });
}

}  // namespace qxVelmarQXFgenPlugin
