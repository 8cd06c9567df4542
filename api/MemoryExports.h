#pragma once

#include <cstdint>
#include <limits>

#include "api/ConfigurationWrites.h"
#include "api/ExportCallPath.h"
#include "api/ValueNoModeTakes.h"
#include "api/include/qxFgenVelmar.h"
#include "builders/utilities/WaveformHandles.h"
#include "foundation/identity/Export.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/ParameterValidation.h"
#include "hardware/components/engine/WaveformEntry.h"
#include "hardware/components/engine/WfmGenerationEngineInterface.h"
#include "iviPlugin/session/AttributeRetrieval.h"
#include "iviPlugin/session/ChannelAttributeWrites.h"
#include "iviPlugin/session/Session.h"
#include "session/QXFgenSession.h"

// What the exports of the session's waveform, sequence, script, frequency-list and marker memory share.
namespace qxVelmarQXFgenPlugin::memoryExports {

// Where a waveform made from the caller's memory came from: no channel, no file. Never destroyed: a call
// still running while the process exits reads it.
inline const WaveformCreationRecord& kNoOrigin = *new WaveformCreationRecord{};

// The driver session keeps handles unsigned (0xFFFFFFFF: none, or every one); the caller's ViInt32 is the
// same object seen with a sign, so a handle the operation stores before it fails reaches the caller too.
inline std::uint32_t& handleOutput(ViInt32* handle) {
    return *reinterpret_cast<std::uint32_t*>(handle);
}
inline const std::uint32_t* unsignedArray(const ViInt32* handles) {
    return reinterpret_cast<const std::uint32_t*>(handles);
}
inline std::uint32_t handleInput(ViInt32 handle) {
    return static_cast<std::uint32_t>(handle);
}

// The legacy exports with a 64-bit size hand on at most 0x7FFFFFFF samples: call(32-bit size). A larger
// size is answered at once, without the session and without error information. A size below the 32-bit
// range is refused on the session as any negative size is, naming it as given: its low 32 bits alone could
// be a positive count that reads past the caller's samples.
inline constexpr ViStatus kSizeTooLarge = qxerr::catalogue::kErrorSizeTooLarge.code;
template <class Call>
ViStatus withLegacySize(ViSession vi, ViInt64 size, Call&& call) {
    if (size > std::numeric_limits<ViInt32>::max())
        return kSizeTooLarge;
    if (size < std::numeric_limits<ViInt32>::min())
        return exportCall::onSession(
            vi, [&](Session&) { hedera::parameterValidation::throwIfNegativeCount(size); });
    return call(static_cast<ViInt32>(size));
}

// One output of a capability query: the caller's pointer, its parameter name and the attribute read into
// it (across every channel of the attribute, which must agree).
template <class Value>
struct Capability {
    Value* output;
    const char* parameterName;
    ViAttr attributeId;
};

inline void readCapability(Session& session, const Capability<ViInt32>& capability) {
    getAttributeViInt32WithOptions(session, "", capability.attributeId, kRetrieveThroughEngine,
                                   capability.output);
}
inline void readCapability(Session& session, const Capability<ViReal64>& capability) {
    getAttributeViReal64WithOptions(session, "", capability.attributeId, kRetrieveThroughEngine,
                                    capability.output);
}

// Every output is checked before the first read; the reads go in order, so a failing one leaves the
// outputs after it untouched.
template <class... Values>
void readCapabilities(Session& session, const Capability<Values>&... capabilities) {
    (hedera::parameterValidation::throwIfNull(capabilities.output, capabilities.parameterName), ...);
    (readCapability(session, capabilities), ...);
}

// A waveform or sequence selected on every channel channelName names, then gain and offset set there, all
// or none; a refused handle stops the call before gain and offset are touched.
// A selection names a waveform or sequence the session holds, or none (-1): an unknown handle is refused
// at the call, whatever the output mode, naming it.
struct SelectedHandle {
    ViAttr attribute;
    const char* parameterName;
    ViInt32 handle;
};

inline bool namesAnEntry(Session& session, const SelectedHandle& selected) {
    WfmGenerationEngineInterface& engine = session.driverSession().getHardware()->wfmEngine();
    if (selected.attribute == QXFGEN_ATTR_ARB_SEQUENCE_HANDLE)
        return engine.getSequenceTable().containsSequence(selected.handle);
    return engine.getWaveformTable().containsHandle(handleInput(selected.handle));
}

inline void checkSelectedHandle(Session& session, const SelectedHandle& selected) {
    if (selected.handle == kNoWaveformHandle || namesAnEntry(session, selected))
        return;
    const auto namingIt = [&](qxerr::ElaborationBuilder& b) {
        b.addUsageString("kUsageTypeParameterName", selected.parameterName)
            .addUsageInt32("kUsageTypeInvalidValue", selected.handle);
    };
    if (selected.attribute == QXFGEN_ATTR_ARB_SEQUENCE_HANDLE)
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSequenceNotFound, namingIt);
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSpecifiedWaveformNotFound, namingIt);
}

inline void selectWithGainAndOffset(Session& session, const char* channelName, const SelectedHandle& selected,
                                    ViReal64 gain, ViReal64 offset) {
    checkSelectedHandle(session, selected);
    configurationWrites::checkThenWrite(session, [&](const auto& step) {
        step(channelName, selected.attribute, selected.handle);
        step(channelName, QXFGEN_ATTR_ARB_GAIN, gain);
        step(channelName, QXFGEN_ATTR_ARB_OFFSET, offset);
    });
}

}  // namespace qxVelmarQXFgenPlugin::memoryExports

// An export that checks its pointers, in order, and runs one operation of the driver session:
//   QX_DEFINE_MEMORY_EXPORT(export, (parameters after vi), null checks, operation on `driver`)
// where each null check is QX_MEMORY_NOT_NULL(parameter, "its name as reported").
#define QX_MEMORY_NOT_NULL(parameter, name) hedera::parameterValidation::throwIfNull(parameter, name);
#define QX_MEMORY_EXPORT_PARAMETERS(...) (ViSession vi __VA_OPT__(, ) __VA_ARGS__)
#define QX_DEFINE_MEMORY_EXPORT(name, parameters, checks, operation)                           \
    extern "C" QX_EXPORT ViStatus qxFgenVelmar_##name QX_MEMORY_EXPORT_PARAMETERS parameters { \
        using namespace qxVelmarQXFgenPlugin;                                                  \
        using namespace qxVelmarQXFgenPlugin::memoryExports;                                   \
        return exportCall::onSession(vi, [&](Session& session) {                               \
            checks QXFgenSession& driver = session.driverSession();                            \
            operation;                                                                         \
        });                                                                                    \
    }
