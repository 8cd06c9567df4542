#pragma once

#include <cstdint>
#include <memory>

#include "foundation/qxerr/Status.h"
#include "foundation/qxhtl/OpenSessionsAtExit.h"
#include "miivi/errors/ErrorAccessorInterface.h"
#include "miivi/iviwrapper/IviWrapperInterface.h"
#include "qxslid/DriverSetupParser.h"
#include "qxslid/OptionStringInformationInterface.h"
#include "qxslid/sessionInformationManager/SessionInformationManager.h"

namespace qxVelmarQXFgenPlugin {

class Session;
class SessionInformationGuard;

// What every open path is given besides the resource name and the option string.
struct OpenContext {
    ViBoolean resetDevice = VI_FALSE;
    std::int32_t language = 0;  // message language of the session and, from the open on, of the process
    bool openedFromGraphicalEnvironment = false;
    miivi::ErrorAccessorInterface* errorAccessor = nullptr;  // process-wide, handed to the session
};

// Turns IVI handles into plug-in sessions and back. An open through an init function is one transaction
// under the cross-process lock of the session table: each resource it acquires is held by a guard that
// undoes it, in reverse order, when a later step throws. An open on a real board, or one the system
// configuration holds as simulated, is entered in the cross-process session table (coexistence rules
// apply); an IVI-simulated one is not. Any thread; opens of all processes are serialised by that lock.
class ViSessionManager {
public:
    // Throws 0xBFFA0058 ("newVi") for a null vi; otherwise vi is 0 at once and stays so on failure.
    static void initWithOptions(const char* resourceName, const char* optionString, const char* channelName,
                                const OpenContext& context, ViSession* vi);
    static void init(const char* resourceName, const OpenContext& context, ViSession* vi);
    static void initWithOptionString(const char* resourceName, const char* optionString,
                                     const OpenContext& context, ViSession* vi);
    // A null channel name opens every channel.
    static void initializeWithChannels(const char* resourceName, const char* channelName,
                                       const char* optionString, const OpenContext& context, ViSession* vi);
    // For an IVI session the IVI class driver created: registers its plug-in session. The session table
    // is consulted but keeps no record of it.
    static void iviInit(const char* resourceName, const char* optionString, ViSession vi,
                        const OpenContext& context);

    // Takes the handle's session out of the registry, aborts its driver session and drops it; 0xBFFA1190
    // for an unknown handle.
    static void closeSession(miivi::IviWrapperInterface& wrapper);
    // The whole close: a session that a child made by fork inherited is its parent's, refused at once with
    // 0xBFFA1190 before any lock and left as it is; else under the IVI session lock, had first, the
    // session-table record, then
    // closeSession, then the IVI session disposed in every case. Never throws: failures go into the
    // status and the IVI error information of the handle. A table lock refused (not had by `tableBy`, or
    // another process holding the table past its wait) still closes the session, leaves the record to be
    // removed as soon as this process has the table (with `tableBy`, the exit's, to the table's cleanup
    // of ended processes), and is the close's status; so is a removal that could not be written to the
    // table's file.
    static void close(ViSession vi, qxerr::Status& status,
                      qxslid::LockDeadline tableBy = qxslid::kNoDeadline) noexcept;

    // The close at exit: closes the session once the closer holds its lock by the deadline with no call in
    // flight on it, or leaves it open. A session that a child made by fork inherited is its parent's, and
    // is left as it is.
    static void closeUnlessBusy(ViSession vi, qxhtl::ExitDeadline deadline);

private:
    static std::unique_ptr<SessionInformationGuard> createSessionCore(
        qxslid::LockGuard& lock, const std::string& resourceName, ViSession vi,
        qxslid::SessionInformationManager& manager, qxslid::DriverSetupParser& driverSetup,
        std::uint64_t channelMask);
    static void createPluginSession(ViSession vi, const std::vector<std::uint32_t>& channels,
                                    const miivi::OptionStringInformationInterface& info,
                                    qxslid::DriverSetupParser& driverSetup, const OpenContext& context);
};

}  // namespace qxVelmarQXFgenPlugin
