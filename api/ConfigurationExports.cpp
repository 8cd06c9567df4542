// The instrument configuration functions: each a fixed sequence of attribute writes, or one operation of
// the plug-in or driver session.
#include "api/ConfigurationExportTable.h"
#include "api/ConfigurationWrites.h"
#include "api/ExportCallPath.h"
#include "api/include/qxFgenVelmar.h"
#include "foundation/constants/AttributeIds.h"
#include "foundation/identity/Export.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/ParameterValidation.h"
#include "session/QXFgenSession.h"

namespace qxVelmarQXFgenPlugin::configurationExports {

// Defines exported C functions that configure a session. Table rows become functions through
// macros, and ExportSignal picks its attribute from a table of signals; both routes end in
// checkThenWrite, so a refused write leaves none of the call's writes in place. The other
// functions hand their arguments to the session or its driver session. Work on the session runs in
// a callable given to exportCall::onSession, which supplies the Session for vi.
struct ExportedSignal {
    ViInt32 signal;
    ViAttr terminalAttribute;
    bool usesIdentifier;  // expanded against the script-trigger or marker table; otherwise session-wide
};

// The flag must suit the attribute: true makes the caller's identifier required and uses it as the
// channel string, false writes with "" and ignores the identifier.
constexpr ExportedSignal kExportedSignals[] = {
    {QXFGEN_VAL_SCRIPT_TRIGGER, attributeId::kExportedScriptTriggerOutputTerminal, true},
    {QXFGEN_VAL_READY_FOR_START_EVENT, attributeId::kReadyForStartEventOutputTerminal, false},
    {QXFGEN_VAL_STARTED_EVENT, attributeId::kStartedEventOutputTerminal, false},
    {QXFGEN_VAL_DONE_EVENT, attributeId::kDoneEventOutputTerminal, false},
    {QXFGEN_VAL_MARKER_EVENT, attributeId::kMarkerEventOutputTerminal, true},
    {QXFGEN_VAL_START_TRIGGER, attributeId::kExportedStartTriggerOutputTerminal, false},
};

// The reference points into the constant table, so it stays valid after the call. A signal without
// a row throws, so callers need no not-found case.
inline const ExportedSignal& exportedSignal(ViInt32 signal) {
    for (const ExportedSignal& row : kExportedSignals)
        if (row.signal == signal)
            return row;
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& b) {
        b.addElaboration("QXFGEN_elaboration_InvalidSignalSource");
        b.addUsageString("kUsageTypeParameterName", "signal");
        b.addUsageInt32("kUsageTypeInvalidValue", signal);
    });
}

}  // namespace qxVelmarQXFgenPlugin::configurationExports

// The parentheses around a row's parameter list serve as this macro's call. __VA_OPT__ adds the
// comma only when parameters follow: () gives (ViSession vi), and (ViInt32 outputMode) gives
// (ViSession vi, ViInt32 outputMode).
#define QX_CONFIGURATION_PARAMETERS(...) (ViSession vi __VA_OPT__(, ) __VA_ARGS__)
// The semicolon belongs here because table rows set their writes side by side without a separator.
#define QX_CONFIGURATION_WRITE(channels, attributeId, value) step(channels, attributeId, value);
#define QX_CONFIGURATION_REQUIRED(parameter, name) step.require(parameter, name);
// The lambda holding the writes is generic because checkThenWrite runs it with different step
// types: to check, to write and, while the board does not generate, to try the result. A row's
// expressions are therefore evaluated repeatedly and must have no side effects.
#define QX_DEFINE_ATTRIBUTE_EXPORT(name, parameters, writes)                                   \
    extern "C" QX_EXPORT ViStatus qxFgenVelmar_##name QX_CONFIGURATION_PARAMETERS parameters { \
        using namespace qxVelmarQXFgenPlugin;                                                  \
        using namespace qxVelmarQXFgenPlugin::configurationExports;                            \
        using qxVelmarQXFgenPlugin::configurationWrites::fixed;                                \
        using qxVelmarQXFgenPlugin::configurationWrites::rangedByEarlierWrites;                \
        return exportCall::onSession(vi, [&](Session& session) {                               \
            configurationWrites::checkThenWrite(session, [&](const auto& step) { writes });    \
        });                                                                                    \
    }
// The ConfigureFrequency row, for example, becomes qxFgenVelmar_ConfigureFrequency(vi,
// channelName, frequency) with a single step on kFuncFrequency. The helper macros expand here, so
// they must stay defined up to this line.
QX_ATTRIBUTE_EXPORTS(QX_DEFINE_ATTRIBUTE_EXPORT, QX_CONFIGURATION_WRITE, QX_CONFIGURATION_REQUIRED)
#undef QX_DEFINE_ATTRIBUTE_EXPORT
#undef QX_CONFIGURATION_REQUIRED
#undef QX_CONFIGURATION_WRITE
#undef QX_CONFIGURATION_PARAMETERS

extern "C" QX_EXPORT ViStatus qxFgenVelmar_ExportSignal(ViSession vi, ViInt32 signal,
                                                        ViConstString signalIdentifier,
                                                        ViConstString outputTerminal) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::onSession(vi, [&](Session& session) {
        // The lookup comes first because the row decides whether the identifier is needed.
        const auto& row = configurationExports::exportedSignal(signal);
        // Only null is refused; an empty identifier passes and, as a blank channel string, reaches
        // every name.
        if (row.usesIdentifier)
            hedera::parameterValidation::throwIfNull(signalIdentifier, "signalIdentifier");
        // The write step checks a null text as an empty name but gives the engine the null itself,
        // so null is stopped here.
        hedera::parameterValidation::throwIfNull(outputTerminal, "outputTerminal");
        configurationWrites::checkThenWrite(session, [&](const auto& step) {
            step(row.usesIdentifier ? signalIdentifier : "", row.terminalAttribute, outputTerminal);
        });
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_ConfigureChannels(ViSession vi, ViConstString channelName) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::onSession(vi, [channelName](Session& session) {
        // Null is an error here, unlike in the table's exports, where a null channelName means
        // every channel.
        hedera::parameterValidation::throwIfNull(channelName, "channelName");
        session.configureChannels(channelName);
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_DefineUserStandardWaveform(ViSession vi, ViConstString channelName,
                                                                      ViInt32 waveformSize,
                                                                      ViReal64* waveformData) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::onSession(vi, [&](Session& session) {
        // This precedes the size check, so null is refused even with a waveformSize of 0.
        hedera::parameterValidation::throwIfNull(waveformData, "data");
        // A negative count would be read as a huge one, past the caller's samples.
        if (waveformSize < 0)
            QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_ivierrors,
                              [&](qxerr::ElaborationBuilder& b) {
                                  b.addUsageInt32("kUsageTypeInvalidValue", waveformSize);
                              });
        // The cast is value-preserving once negatives are refused; -1 would have become
        // 4294967295. A size of 0 is passed on.
        session.driverSession().defineUserStandardWaveform(
            channelName, static_cast<std::uint32_t>(waveformSize), waveformData);
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_ClearUserStandardWaveform(ViSession vi,
                                                                     ViConstString channelName) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::onSession(vi, [channelName](Session& session) {
        session.driverSession().clearUserStandardWaveform(channelName);
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_SendSoftwareEdgeTrigger(ViSession vi, ViInt32 trigger,
                                                                   ViConstString triggerId) {
    using namespace qxVelmarQXFgenPlugin;
    return exportCall::onSession(
        vi, [&](Session& session) { session.driverSession().sendSoftwareEdgeTrigger(trigger, triggerId); });
}

// Takes the same path as the edge trigger call, with the signal fixed to the start trigger.
extern "C" QX_EXPORT ViStatus qxFgenVelmar_SendSoftwareTrigger(ViSession vi) {
    return qxFgenVelmar_SendSoftwareEdgeTrigger(vi, QXFGEN_VAL_START_TRIGGER, "None");
}
