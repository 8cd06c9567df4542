// Moving a session's generation through its states and reporting on it.
#include <string>
#include <utility>
#include <vector>

#include "api/ConfigurationWrites.h"
#include "api/ExportCallPath.h"
#include "api/GenerationWait.h"
#include "api/HardwareState.h"
#include "api/include/qxFgenVelmar.h"
#include "foundation/FixedPoint/CompareDoubles.h"
#include "foundation/identity/Export.h"
#include "foundation/qxerr/ParameterValidation.h"
#include "iviPlugin/session/AttributeRetrieval.h"
#include "session/QXFgenSession.h"

// The exports that are one operation of the driver session.
//   QX_DRIVER_SESSION_OPERATION(export, operation of the driver session)
#define QX_DRIVER_SESSION_OPERATIONS(QX_DRIVER_SESSION_OPERATION) \
    QX_DRIVER_SESSION_OPERATION(Commit, commit)                   \
    QX_DRIVER_SESSION_OPERATION(InitiateGeneration, initiate)     \
    QX_DRIVER_SESSION_OPERATION(AbortGeneration, abort)

#define QX_DEFINE_DRIVER_SESSION_OPERATION(name, operation)                                           \
    extern "C" QX_EXPORT ViStatus qxFgenVelmar_##name(ViSession vi) {                                 \
        return qxVelmarQXFgenPlugin::exportCall::onSession(                                           \
            vi, [](qxVelmarQXFgenPlugin::Session& session) { session.driverSession().operation(); }); \
    }
QX_DRIVER_SESSION_OPERATIONS(QX_DEFINE_DRIVER_SESSION_OPERATION)
#undef QX_DEFINE_DRIVER_SESSION_OPERATION
#undef QX_DRIVER_SESSION_OPERATIONS

extern "C" QX_EXPORT ViStatus qxFgenVelmar_WaitUntilDone(ViSession vi, ViInt32 maxTime) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::onSession(vi, [maxTime](Session& session) {
        waitUntilDone(maxTime, session.isSimulated(), [&session] { return session.isDone(); });
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_IsDone(ViSession vi, ViBoolean* done) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::onSession(vi, [done](Session& session) {
        hedera::parameterValidation::throwIfNull(done, "done");
        *done = session.isDone() ? VI_TRUE : VI_FALSE;
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_Disable(ViSession vi) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::onSession(vi, [](Session& session) {
        session.reset();
        configurationWrites::write(session, "", QXFGEN_ATTR_OUTPUT_ENABLED, ViBoolean{VI_FALSE});
        configurationWrites::write(session, "", QXFGEN_ATTR_DIGITAL_PATTERN_ENABLED, ViBoolean{VI_FALSE});
        session.driverSession().commit();
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_GetHardwareState(ViSession vi, ViInt32* state) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::onSession(
        vi, [state](Session& session) { getHardwareState(*session.driverSession().getHardware(), state); });
}

// The adjustment lives only in each channel's absolute delay, the user's value a document carries: the
// delay moves by the shift the adjustment makes, folded into the half period either way the attribute takes,
// and the session commits. The sample clock's own delay stays where lockstep put it, so that a reset of the
// absolute delay returns it to what a session importing the document reads. A refused commit puts every
// delay back.
extern "C" QX_EXPORT ViStatus qxFgenVelmar_AdjustSampleClockRelativeDelay(ViSession vi, ViReal64 adjustment) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::onSession(vi, [adjustment](Session& session) {
        QXFgenSession& driver = session.driverSession();
        const double shift = driver.relativeDelayShift(adjustment);
        const double period = driver.getLockstepPeriod();
        driver.refuseWhileGenerating();
        std::vector<std::pair<std::string, double>> delays;
        for (const std::string& channel : qxslid::getChannelNames(
                 session.repeatedCapabilities().findForAttribute(QXFGEN_ATTR_ABSOLUTE_DELAY), "")) {
            ViReal64 delay = 0.0;
            getChannelAttributeViReal64WithOptions(session, channel.c_str(), QXFGEN_ATTR_ABSOLUTE_DELAY,
                                                   kRetrieveThroughEngine, &delay);
            delay += shift;
            if (compareWithTolerance(delay, period * 0.5) >= 0)
                delay -= period;
            delays.emplace_back(channel, delay);
        }
        configurationWrites::checkThenWriteAndCommit(
            session,
            [&](const auto& step) {
                for (const auto& [channel, delay] : delays)
                    step(channel.c_str(), QXFGEN_ATTR_ABSOLUTE_DELAY, delay);
            },
            [&] { driver.commit(); });
    });
}
