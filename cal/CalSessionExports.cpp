// Opening and closing calibration sessions, and the lookup of a board's device path.
#include <cstring>
#include <mutex>
#include <string>

#include "cal/CalExportCall.h"
#include "foundation/identity/Export.h"
#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxhtl/NameText.h"
#include "foundation/qxhtl/OpenSessionsAtExit.h"
#include "iviPlugin/session/SystemAPIHelper.h"

namespace qxVelmarQXFgenPlugin::calExport {
namespace {

constexpr auto kFeatureUnsupported = static_cast<std::int32_t>(nQXAPAL000::kErrorNotSupported);

// Used by the close alone. It raises another catalogue entry than the one refuseInheritedSession
// raises, so closing an unlisted handle and closing an inherited one are told apart.
[[noreturn]] void throwUnknownHandle(std::uint64_t handle) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_SESSION_HANDLE, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageUInt64("kUsageTypeSessionHandle", handle);
    });
}

// Calls already running on the session finish first; the wait holds no lock. A close with a deadline (the
// close at exit) leaves a session still in use then open: new calls no longer find it, and the closer's
// reference is let go without being dropped, so that the call still running never destroys the session
// while the static objects it uses go away at exit.
void closeSession(std::uint64_t handle, qxhtl::ExitDeadline deadline = qxhtl::ExitDeadline::max()) {
    // This look-up reference lives only as long as the if statement. Held any longer, it would
    // count as a user of the session, and the wait below could not get down to one reference.
    if (const CalErrorHandler::Reference listed = calSessionManager.findSession(handle))
        refuseInheritedSession(*listed, handle);
    // An empty reference means the handle is not listed, be it unknown or taken by another close
    // since the look-up above.
    CalErrorHandler::Reference closing = calSessionManager.removeSession(handle);
    if (!closing)
        throwUnknownHandle(handle);
    // One reference left means that only `closing` still holds the session. With the default
    // deadline the wait has no practical limit, so the release concerns the close at exit.
    if (!closing->waitUntilRefCountIsOne(deadline))
        closing.release();
}

// A session that a child made by fork inherited is its parent's, board and all: the child's exit leaves it.
void closeSessionAtExit(std::uint64_t handle, qxhtl::ExitDeadline deadline) {
    // Kept outside the inner block so that the look-up reference is gone before closeSession
    // starts to wait for the last one. A handle no longer listed leaves this false, and
    // closeSession then reports it as unknown.
    bool inherited = false;
    {
        const CalErrorHandler::Reference listed = calSessionManager.findSession(handle);
        inherited = listed && !listed->isOfThisProcess();
    }
    if (!inherited)
        closeSession(handle, deadline);
}

void closeOpenSessionsAtExit() {
    qxhtl::closeOpenSessionsAtExit([] { return calSessionManager.handles(); }, closeSessionAtExit);
}

// The table's mutex is held for the whole construction, so the table never lists a half-built session.
std::int32_t openSession(CalSessionKind kind, const char* devicePath, bool takesPassword,
                         const char* password, std::uint64_t* session, qxVelmarCal_Status* status) {
    // The arguments are checked before the table's mutex is taken, so a refused call does not wait
    // for another session that is being built.
    return run(status, [&](CalErrorHandler&) {
        if (kind != CalSessionKind::kSimulated) {
            requirePointer(devicePath, "devicePath");
            qxsstutf8::requireUtf8Name(devicePath, "devicePath");
        }
        if (takesPassword)
            requirePointer(password, "password");
        // Checked before the construction, since the handle is stored through this pointer only
        // after the session exists and is listed.
        requirePointer(session, "session");
        std::lock_guard table(calSessionManager.mutex());
        // A simulated session comes with a null devicePath, and a std::string must not be built
        // from null.
        const std::string path = kind == CalSessionKind::kSimulated ? std::string() : std::string(devicePath);
        // Declared outside the lambda so that the new session stays referenced until the table has
        // listed it.
        CalErrorHandler::Reference opened;
        // A failure while the session is opened gets the path added to its elaboration, because
        // the underlying error may not name the device.
        naming([&](qxerr::ElaborationBuilder& b) { b.addUsageString("kUsageTypeFilePath", path); },
               [&] {
                   opened = CalErrorHandler::Reference(
                       new VelmarCalSession(kind, path, takesPassword ? password : ""));
               });
        *session = calSessionManager.addSession(*opened);
        // Reached only after a successful open, with the table's mutex still held.
        closeOpenSessionsAtExit();
    });
}

// Copies the terminating null as well, so "abc" takes 4 bytes. The caller must have compared the
// buffer size first.
void copyText(const std::string& text, char* buffer) {
    std::memcpy(buffer, text.c_str(), text.size() + 1);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::calExport

// Serves as size query and as read. The two size arguments bring in the buffer sizes and, when
// either is too small, take back the sizes needed. All pointers must be given even for a mere size
// query.
extern "C" QX_EXPORT int32_t qxVelmarCal_GetDevicePathFromResourceName(
    const char* resourceName, char* devicePath, uint32_t* devicePathSize, char* serialNumber,
    uint32_t* serialNumberSize, uint32_t* pid, qxVelmarCal_Status* status) {
    // Set inside the body and read after run has returned, as run itself can answer only the
    // guard's code.
    bool sizesOnly = false;
    const std::int32_t code =
        qxVelmarQXFgenPlugin::calExport::run(status, [&](qxVelmarQXFgenPlugin::CalErrorHandler&) {
            qxVelmarQXFgenPlugin::calExport::requirePointer(resourceName, "resourceName");
            qxVelmarQXFgenPlugin::calExport::requirePointer(devicePath, "devicePath");
            qxVelmarQXFgenPlugin::calExport::requirePointer(devicePathSize, "devicePathSize");
            qxVelmarQXFgenPlugin::calExport::requirePointer(serialNumber, "serialNumber");
            qxVelmarQXFgenPlugin::calExport::requirePointer(serialNumberSize, "serialNumberSize");
            qxVelmarQXFgenPlugin::calExport::requirePointer(pid, "pid");
            // The converted name is a temporary that lives until this declaration is complete, so
            // the accessor's constructor can still read it.
            const qxVelmarQXFgenPlugin::SystemAPIDeviceAccessor board(
                qxsstutf8::nameInUtf8(resourceName, "resourceName").c_str());
            const std::string path = board.getInterfacePath();
            const std::string serial = board.getSerialNumber();
            // Sizes count the terminating null: a path of 4 characters needs 5.
            const auto pathNeeded = static_cast<std::uint32_t>(path.size() + 1);
            const auto serialNeeded = static_cast<std::uint32_t>(serial.size() + 1);
            // One short buffer is enough to report both sizes and write neither text nor pid. With
            // 10 and 16 given and 21 and 9 needed, the caller gets 21 and 9. When both fit, the
            // sizes stay as they were given.
            if (pathNeeded > *devicePathSize || serialNeeded > *serialNumberSize) {
                *devicePathSize = pathNeeded;
                *serialNumberSize = serialNeeded;
                sizesOnly = true;
                return;
            }
            // Read before the first copy, so a failure here leaves the caller's buffers untouched.
            const std::uint32_t productId = board.getSubsystemId();
            qxVelmarQXFgenPlugin::calExport::copyText(path, devicePath);
            qxVelmarQXFgenPlugin::calExport::copyText(serial, serialNumber);
            *pid = productId;
        });
    // A size query answers 0 whatever code the guard holds. The caller recognises it by a size
    // that has grown beyond the one passed in.
    return sizesOnly ? 0 : code;
}

extern "C" QX_EXPORT int32_t qxVelmarCal_OpenHardwareSession(const char* devicePath, uint64_t* session,
                                                             qxVelmarCal_Status* status) {
    return qxVelmarQXFgenPlugin::calExport::openSession(qxVelmarQXFgenPlugin::CalSessionKind::kHardware,
                                                        devicePath, false, nullptr, session, status);
}

// The null path and password are not read: openSession skips the path checks for this kind and the
// password check without takesPassword.
extern "C" QX_EXPORT int32_t qxVelmarCal_OpenSimulatedSession(uint64_t* session, qxVelmarCal_Status* status) {
    return qxVelmarQXFgenPlugin::calExport::openSession(qxVelmarQXFgenPlugin::CalSessionKind::kSimulated,
                                                        nullptr, false, nullptr, session, status);
}

extern "C" QX_EXPORT int32_t qxVelmarCal_OpenSelfCalSession(const char* devicePath, uint64_t* session,
                                                            qxVelmarCal_Status* status) {
    return qxVelmarQXFgenPlugin::calExport::openSession(qxVelmarQXFgenPlugin::CalSessionKind::kSelfCal,
                                                        devicePath, false, nullptr, session, status);
}

// The password must not be null here; the message for a null one names the parameter.
extern "C" QX_EXPORT int32_t qxVelmarCal_OpenExternalCalSession(const char* devicePath, const char* password,
                                                                uint64_t* session,
                                                                qxVelmarCal_Status* status) {
    return qxVelmarQXFgenPlugin::calExport::openSession(qxVelmarQXFgenPlugin::CalSessionKind::kExternalCal,
                                                        devicePath, true, password, session, status);
}

extern "C" QX_EXPORT int32_t qxVelmarCal_OpenUtilitySession(const char* devicePath, const char* password,
                                                            uint64_t* session, qxVelmarCal_Status* status) {
    return qxVelmarQXFgenPlugin::calExport::openSession(qxVelmarQXFgenPlugin::CalSessionKind::kUtility,
                                                        devicePath, true, password, session, status);
}

// Uses run and not onSession, whose own reference to the session would keep the close waiting for
// itself.
extern "C" QX_EXPORT int32_t qxVelmarCal_CloseSession(uint64_t session, qxVelmarCal_Status* status) {
    return qxVelmarQXFgenPlugin::calExport::run(status, [&](qxVelmarQXFgenPlugin::CalErrorHandler&) {
        qxVelmarQXFgenPlugin::calExport::closeSession(session);
    });
}

// Answers a fixed code and opens nothing. Without a status record, the return value is all the
// caller learns.
extern "C" QX_EXPORT int32_t qxVelmarCal_OpenUnreservedProgrammingSession(void) {
    return qxVelmarQXFgenPlugin::calExport::kFeatureUnsupported;
}
