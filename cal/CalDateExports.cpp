// The external calibration's verification time and due date, and the board's calibration password.
#include <cstdint>
#include <memory>

#include "cal/CalExportCall.h"
#include "cal/CalValueChecks.h"
#include "foundation/identity/Export.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxtime/AbsoluteTime.h"
#include "hardware/CalibrationPassword.h"

namespace qxVelmarQXFgenPlugin::calDates {
namespace {

using calExport::onSession;
using calExport::requirePointer;

// Writes the external calibration's verification time and due date to the board and changes its
// calibration password. Times arrive as seconds, are range-checked by a callable given to
// onSession, and become AbsoluteTime values in the body. The date writes run inside
// withCalibrationPassword and present the session's password. The due date is either given by the
// caller or derived from the verification time with this number of months.
constexpr int kMonthsUntilExternalCalDue = 24;

}  // namespace

// The due date must lie in the calendar too, so the verification time ends that many months before it.
extern "C" QX_EXPORT int32_t qxVelmarCal_WriteExternalCalDateTimes(uint64_t session, int64_t verificationTime,
                                                                   qxVelmarCal_Status* status) {
    // The upper bound is tighter than in the two single-date exports, because adding the months
    // must not run past the calendar's end.
    const auto checkTime = [&] {
        calChecks::requireWithin("verificationTime", verificationTime, AbsoluteTime::kFirstCalendarSecond,
                                 AbsoluteTime::lastSecondBeforeMonths(kMonthsUntilExternalCalDue));
    };
    return onSession(session, status, checkTime, [&](VelmarCalSession& s) {
        const AbsoluteTime verification = AbsoluteTime::fromSeconds(verificationTime);
        // Worked out before anything is written, so a failure here leaves both dates on the board
        // as they were. A verification on 1 March 2024 gives a due date of 1 March 2026.
        const AbsoluteTime due = AbsoluteTime::addMonths(verification, kMonthsUntilExternalCalDue);
        // Holding the pointer keeps the board object alive and makes both writes go to the same
        // one.
        const std::shared_ptr<VelmarHardware> board = s.getHardware();
        withCalibrationPassword({}, [&] {
            // The verification time goes first; if this write throws, the due date is not written.
            board->writeExternalCalibrationVerificationTime(verification, s.getPassword());
            board->writeExternalCalibrationDueDate(due, s.getPassword());
        });
    });
}

extern "C" QX_EXPORT int32_t qxVelmarCal_WriteExternalCalVerificationTime(uint64_t session,
                                                                          int64_t verificationTime,
                                                                          qxVelmarCal_Status* status) {
    const auto checkTime = [&] { calChecks::requireCalendarSeconds("verificationTime", verificationTime); };
    return onSession(session, status, checkTime, [&](VelmarCalSession& s) {
        withCalibrationPassword({}, [&] {
            s.getHardware()->writeExternalCalibrationVerificationTime(
                AbsoluteTime::fromSeconds(verificationTime), s.getPassword());
        });
    });
}

extern "C" QX_EXPORT int32_t qxVelmarCal_WriteExternalCalDueDate(uint64_t session, int64_t dueDate,
                                                                 qxVelmarCal_Status* status) {
    const auto checkTime = [&] { calChecks::requireCalendarSeconds("dueDate", dueDate); };
    return onSession(session, status, checkTime, [&](VelmarCalSession& s) {
        withCalibrationPassword({}, [&] {
            s.getHardware()->writeExternalCalibrationDueDate(AbsoluteTime::fromSeconds(dueDate),
                                                             s.getPassword());
        });
    });
}

// The board object takes the current password first. The session's own password stays the one it was
// opened with.
extern "C" QX_EXPORT int32_t qxVelmarCal_ChangeExternalCalPassword(uint64_t session, const char* newPassword,
                                                                   const char* oldPassword,
                                                                   qxVelmarCal_Status* status) {
    // The export takes the new password first, while changeCalibrationPassword takes the old one
    // first. Both are plain strings, so a swap would compile unnoticed.
    return onSession(
        session, status,
        [&] {
            requirePointer(newPassword, "newPassword");
            requirePointer(oldPassword, "oldPassword");
        },
        [&](VelmarCalSession& s) { changeCalibrationPassword(*s.getHardware(), oldPassword, newPassword); });
}

}  // namespace qxVelmarQXFgenPlugin::calDates
