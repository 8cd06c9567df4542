// The synchronisation-measurement calibration exports: each drives the sync engine of the session's board
// object, so the Lockstep divisor it remembers belongs to the session.
#include "cal/CalExportCall.h"
#include "cal/CalSyncExportTable.h"
#include "foundation/identity/Export.h"
#include "hardware/components/sync/SyncInterface.h"

namespace qxVelmarQXFgenPlugin::calSync {
namespace {

using calExport::onSession;

// getHardware() hands out its shared_ptr by value, and that temporary ends with this statement;
// the returned reference relies on the session's own pointer to keep the board object alive.
SyncInterface& syncEngineOf(VelmarCalSession& session) {
    return session.getHardware()->syncEngine();
}

}  // namespace

std::int32_t ConfigureLockstep(uint64_t session, uint32_t firstDivisorPart, uint32_t secondDivisorPart,
                               qxVelmarCal_Status* status) {
    return onSession(session, status, [&](VelmarCalSession& s) {
        syncEngineOf(s).configureLockstepDivisor(firstDivisorPart, secondDivisorPart);
    });
}

// EnableTdc, DisableTdc and SendSyncPulse forward to the engine's steps 1, 2 and 3; none of them
// tests here whether a divisor has been configured, which FetchSyncMeasurement does.
std::int32_t EnableTdc(uint64_t session, qxVelmarCal_Status* status) {
    return onSession(session, status, [&](VelmarCalSession& s) { syncEngineOf(s).lockstepStep1(); });
}

std::int32_t DisableTdc(uint64_t session, qxVelmarCal_Status* status) {
    return onSession(session, status, [&](VelmarCalSession& s) { syncEngineOf(s).lockstepStep2(); });
}

std::int32_t SendSyncPulse(uint64_t session, qxVelmarCal_Status* status) {
    return onSession(session, status, [&](VelmarCalSession& s) { syncEngineOf(s).lockstepStep3(); });
}

std::int32_t FetchSyncMeasurement(uint64_t session, uint32_t driverArgument, double* syncMeasurementInSeconds,
                                  qxVelmarCal_Status* status) {
    // The pointer check is a separate callable that receives no session, so it can depend only on
    // the caller's arguments.
    return onSession(
        session, status,
        [&] { calExport::requirePointer(syncMeasurementInSeconds, "syncMeasurementInSeconds"); },
        [&](VelmarCalSession& s) {
            // Must come before the measurement, which relies on the divisor that an earlier
            // ConfigureLockstep on this session gave the engine.
            requireLockstepDivisor(syncEngineOf(s));
            // The board refuses an argument it cannot measure with by the system's code alone.
            calExport::naming(
                [&](qxerr::ElaborationBuilder& b) {
                    b.addUsageString("kUsageTypeParameterName", "driverArgument")
                        .addUsageUInt32("kUsageTypeRequestedValue", driverArgument);
                },
                [&] { *syncMeasurementInSeconds = syncEngineOf(s).measureLockstepTime(driverArgument); });
        });
}

}  // namespace qxVelmarQXFgenPlugin::calSync

// A parameter list passes as one macro argument because its commas sit inside parentheses; the
// EnableTdc row thus becomes qxVelmarCal_EnableTdc(uint64_t session, qxVelmarCal_Status* status),
// returning calSync::EnableTdc(session, status).
#define QX_CAL_SYNC_EXPORT(name, parameters, arguments)          \
    extern "C" QX_EXPORT int32_t qxVelmarCal_##name parameters { \
        return qxVelmarQXFgenPlugin::calSync::name arguments;    \
    }
QX_CAL_SYNC_EXPORTS(QX_CAL_SYNC_EXPORT)
#undef QX_CAL_SYNC_EXPORT
