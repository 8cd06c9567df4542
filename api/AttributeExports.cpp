// Typed attribute access: writes, checks and reads by identifier and channel string, and resets; the
// attribute, channel and session queries.
#include <concepts>
#include <span>
#include <string>
#include <string_view>

#include "api/ExportCallPath.h"
#include "api/ValueNoModeTakes.h"
#include "api/include/qxFgenVelmar.h"
#include "attributes/iviFgen/conversion/SetConversionCheck.h"
#include "attributes/table/SettableValueCheck.h"
#include "attributes/table/TerminalNameCheck.h"
#include "experts/attributes/AttributeCatalogue.h"
#include "foundation/identity/Export.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/ParameterValidation.h"
#include "frameworks/atat/attributes/AttributeElaboration.h"
#include "iviPlugin/session/AttributeRetrieval.h"
#include "iviPlugin/session/ChannelAttributeWrites.h"
#include "iviPlugin/session/ChannelNameExpansion.h"
#include "iviPlugin/session/SessionQueries.h"
#include "miivi/attributes/AttributeAccess.h"
#include "qxslid/SystemAPIDeviceInformationRetriever.h"
#include "qxslid/sessionInformationManager/SessionInformationResources.h"
#include "session/QXFgenSession.h"

namespace qxVelmarQXFgenPlugin::attributeExports {

// The engine's option flags of an application's own call.
constexpr ViInt32 kDirectUserCall = 1;

// A null text is no value; the engine would take it for "". Nor are bytes that are not UTF-8, which no name
// or terminal is looked up with. Refused before anything else.
template <class Value>
void refuseWhatIsNoText(ViAttr, ViConstString, const Value&) {}
inline void refuseWhatIsNoText(ViAttr id, ViConstString channelName, ViConstString value) {
    hedera::parameterValidation::throwIfNull(value, "value");
    checkSettableValue(id, channelName, value);
}

// A NaN, an infinity or a boolean other than VI_FALSE and VI_TRUE never passes a write, nor an integer
// outside an enumerated attribute's values or one its conversion has no terminal for, nor another value of
// one bound to its default, nor a name a terminal attribute does not take; the check refuses them as a
// write would, instead of saying yes.
template <class Value>
void refuseWhatNoWriteTakes(ViAttr id, ViConstString channelName, const Value& value) {
    checkSettableValue(id, channelName, value);
}
inline void refuseWhatNoWriteTakes(ViAttr id, ViConstString channelName, ViInt32 value) {
    checkSettableValue(id, channelName, value);
    checkSetConversion(id, value);
}
inline void refuseWhatNoWriteTakes(ViAttr id, ViConstString channelName, ViConstString value) {
    checkTerminalName(id, channelName ? channelName : "", value);
}

// The refusal a user write of the attribute meets whatever the value: the code its kind's setter raises.
inline void refuseWhatNoUserWrites(ViAttr id, ViConstString channelName) {
    const AttributeRow* row = attributeCatalogue::findRow(id);
    if (row == nullptr)
        return;
    const AttributeIdentity attribute{id, channelName ? channelName : ""};
    switch (row->kind) {
        case AttributeKind::kReadOnly:
        case AttributeKind::kLiveReadOnly:
            throwForAttribute(qxerr::catalogue::ERR_ATTR_NOT_WRITABLE.code,
                              QXERR_FORWARDED_SITE(qxerr::forwarded::errorCode), attribute);
        case AttributeKind::kUnsupported:
            throwForAttribute(qxerr::catalogue::ERR_ATTRIBUTE_NOT_SUPPORTED.code,
                              QXERR_FORWARDED_SITE(qxerr::forwarded::errorCode), attribute);
        default:
            return;
    }
}

// The default a commit pins a numeric attribute to on this board, the range it computes for it and a marker
// position a sparse marker keeps out, on every channel the write would reach.
template <class Value>
void refuseWhatTheCommitRefuses(Session&, ViConstString, ViAttr, const Value&) {}
// A text the next verify would not find, or a terminal the session could never route, as the Set refuses it.
inline void refuseWhatTheCommitRefuses(Session& session, ViConstString channelName, ViAttr id,
                                       ViConstString value) {
    forEachChannelName(session, id, channelName, [&](const char* name) {
        session.driverSession().checkAttributeText(static_cast<std::int32_t>(id), name, value);
        session.driverSession().checkTerminalValue(static_cast<std::int32_t>(id), name, value);
    });
}
template <class Value>
requires std::same_as<Value, ViInt32> || std::same_as<Value, ViReal64> || std::same_as<Value, ViBoolean>
void refuseWhatTheCommitRefuses(Session& session, ViConstString channelName, ViAttr id, const Value& value) {
    forEachChannelName(session, id, channelName, [&](const char* name) {
        session.driverSession().checkAttributeValue(static_cast<std::int32_t>(id), name, value);
        if constexpr (std::same_as<Value, ViInt32>)
            session.driverSession().checkMarkerPosition(static_cast<std::int32_t>(id), name, value);
    });
}

// A blank channel string stands for every channel: a value the attribute can never hold is refused once,
// naming the channel string as given rather than the first channel it expands to.
template <class Value>
void refuseUnsettableOnEveryChannel(ViConstString channelName, ViAttr id, const Value& value) {
    const std::string_view channels = channelName ? channelName : "";
    if (channels.find_first_not_of(' ') != std::string_view::npos || !attributeCatalogue::findRow(id))
        return;
    refuseWhatNoUserWrites(id, "");
    checkSettableValue(id, "", value);
}

// A value that names what the session does not hold (a waveform by its handle or name), as the Check refuses
// it, on every name the write would reach and before the first is written: every read would refuse it while
// it was pending.
template <class Value>
void refuseWhatNamesNothing(Session&, ViConstString, ViAttr, const Value&) {}
inline void refuseWhatNamesNothing(Session& session, ViConstString channelName, ViAttr id, ViInt32 value) {
    forEachChannelName(session, id, channelName, [&](const char* name) {
        session.driverSession().checkNamedValue(static_cast<std::int32_t>(id), name, value);
    });
}
inline void refuseWhatNamesNothing(Session& session, ViConstString channelName, ViAttr id,
                                   ViConstString value) {
    forEachChannelName(session, id, channelName, [&](const char* name) {
        session.driverSession().checkNamedText(static_cast<std::int32_t>(id), name, value);
    });
}

// A value the Set converts into another attribute's (a clock source number into its name) meets that
// attribute's checks.
template <class Value>
void refuseWhatTheConvertedValueMeets(Session&, ViConstString, ViAttr, const Value&) {}
inline void refuseWhatTheConvertedValueMeets(Session& session, ViConstString channelName, ViAttr id,
                                             ViInt32 value) {
    const std::optional<ConvertedValue> converted = convertedBySet(id, value);
    if (!converted)
        return;
    const auto target = static_cast<ViAttr>(converted->target);
    if (converted->number)
        return refuseWhatTheCommitRefuses(session, channelName, target, ViReal64{*converted->number});
    // The reference clock source's Set refuses a name the clock source never takes, by the value given.
    if (id == QXFGEN_ATTR_REF_CLOCK_SOURCE)
        return static_cast<void>(refClockSourceName(value));
    forEachChannelName(session, target, channelName,
                       [&](const char* name) { checkTerminalName(target, name, converted->name); });
}

template <class Value>
ViStatus check(ViSession vi, ViConstString channelName, ViAttr id, Value value) {
    return exportCall::onSession(vi, [&](Session& session) {
        hedera::parameterValidation::throwIfNull(channelName, "channelName");
        refuseWhatIsNoText(id, channelName, value);
        miivi::checkAttribute(*session.wrapper(), channelName, id, kDirectUserCall, value);
        refuseWhatNoUserWrites(id, channelName);
        refuseWhatNoWriteTakes(id, channelName, value);
        refuseWhatTheCommitRefuses(session, channelName, id, value);
        refuseWhatNoModeTakes(session, channelName, id, value);
        refuseWhatTheConvertedValueMeets(session, channelName, id, value);
    });
}

}  // namespace qxVelmarQXFgenPlugin::attributeExports

// (type suffix, C type of a value) of the types that are written and checked.
#define QX_WRITABLE_ATTRIBUTE_TYPES(X) \
    X(ViInt32, ViInt32)                \
    X(ViReal64, ViReal64)              \
    X(ViString, ViConstString)         \
    X(ViBoolean, ViBoolean)            \
    X(ViSession, ViSession)

#define QX_DEFINE_SET_AND_CHECK(Suffix, Value)                                                               \
    extern "C" QX_EXPORT ViStatus qxFgenVelmar_SetAttribute##Suffix(ViSession vi, ViConstString channelName, \
                                                                    ViAttr attributeId, Value value) {       \
        return qxVelmarQXFgenPlugin::exportCall::onSession(vi, [&](qxVelmarQXFgenPlugin::Session& session) { \
            qxVelmarQXFgenPlugin::attributeExports::refuseWhatIsNoText(attributeId, channelName, value);     \
            qxVelmarQXFgenPlugin::attributeExports::refuseUnsettableOnEveryChannel(channelName, attributeId, \
                                                                                   value);                   \
            qxVelmarQXFgenPlugin::attributeExports::refuseWhatNamesNothing(session, channelName,             \
                                                                           attributeId, value);              \
            qxVelmarQXFgenPlugin::refuseWhatNoModeTakes(session, channelName, attributeId, value);           \
            qxVelmarQXFgenPlugin::setAttribute##Suffix##ForChannels(session, channelName, attributeId,       \
                                                                    value);                                  \
        });                                                                                                  \
    }                                                                                                        \
    extern "C" QX_EXPORT ViStatus qxFgenVelmar_CheckAttribute##Suffix(                                       \
        ViSession vi, ViConstString channelName, ViAttr attributeId, Value value) {                          \
        return qxVelmarQXFgenPlugin::attributeExports::check<Value>(vi, channelName, attributeId, value);    \
    }
QX_WRITABLE_ATTRIBUTE_TYPES(QX_DEFINE_SET_AND_CHECK)
#undef QX_DEFINE_SET_AND_CHECK
#undef QX_WRITABLE_ATTRIBUTE_TYPES

// The numeric types that are read; all but ViInt64 also with a retrieval mode.
#define QX_DEFINE_GET(Type)                                                                                  \
    extern "C" QX_EXPORT ViStatus qxFgenVelmar_GetAttribute##Type(ViSession vi, ViConstString channelName,   \
                                                                  ViAttr attributeId, Type* value) {         \
        return qxVelmarQXFgenPlugin::exportCall::onSession(vi, [&](qxVelmarQXFgenPlugin::Session& session) { \
            qxVelmarQXFgenPlugin::getAttribute##Type##WithOptions(                                           \
                session, channelName, attributeId, qxVelmarQXFgenPlugin::kRetrieveThroughEngine, value);     \
        });                                                                                                  \
    }
#define QX_DEFINE_GET_WITH_OPTIONS(Type)                                                                   \
    QX_DEFINE_GET(Type)                                                                                    \
    extern "C" QX_EXPORT ViStatus qxFgenVelmar_GetAttributeWithOptions##Type(                              \
        ViSession vi, ViConstString channelName, ViAttr attributeId, ViInt32 retrievalMode, Type* value) { \
        return qxVelmarQXFgenPlugin::exportCall::onSessionWithoutHook(                                     \
            vi, [&](qxVelmarQXFgenPlugin::Session& session) {                                              \
                qxVelmarQXFgenPlugin::getAttribute##Type##WithOptions(session, channelName, attributeId,   \
                                                                      retrievalMode, value);               \
            });                                                                                            \
    }
QX_DEFINE_GET(ViInt64)
QX_DEFINE_GET_WITH_OPTIONS(ViInt32)
QX_DEFINE_GET_WITH_OPTIONS(ViReal64)
QX_DEFINE_GET_WITH_OPTIONS(ViBoolean)
QX_DEFINE_GET_WITH_OPTIONS(ViSession)
#undef QX_DEFINE_GET_WITH_OPTIONS
#undef QX_DEFINE_GET

extern "C" QX_EXPORT ViStatus qxFgenVelmar_GetAttributeViString(ViSession vi, ViConstString channelName,
                                                                ViAttr attributeId, ViInt32 bufferSize,
                                                                ViChar value[]) {
    return qxVelmarQXFgenPlugin::exportCall::onSession(vi, [&](qxVelmarQXFgenPlugin::Session& session) {
        return session.getAttributeViStringWithOptions(
            channelName, attributeId, qxVelmarQXFgenPlugin::kRetrieveThroughEngine, bufferSize, value);
    });
}

extern "C" QX_EXPORT ViStatus
qxFgenVelmar_GetAttributeWithOptionsViString(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                             ViInt32 retrievalMode, ViInt32 bufferSize, ViChar value[]) {
    return qxVelmarQXFgenPlugin::exportCall::onSessionWithoutHook(
        vi, [&](qxVelmarQXFgenPlugin::Session& session) {
            return session.getAttributeViStringWithOptions(channelName, attributeId, retrievalMode,
                                                           bufferSize, value);
        });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_ResetAttribute(ViSession vi, ViConstString channelName,
                                                          ViAttr attributeId) {
    return qxVelmarQXFgenPlugin::exportCall::onSession(vi, [&](qxVelmarQXFgenPlugin::Session& session) {
        session.resetAttribute(channelName, attributeId);
    });
}

extern "C" QX_EXPORT ViBoolean qxFgenVelmar_AttributeWasSetByUser(ViSession vi, ViConstString channelName,
                                                                  ViAttr attributeId) {
    ViBoolean wasSetByUser = VI_FALSE;
    const ViStatus status =
        qxVelmarQXFgenPlugin::exportCall::onSession(vi, [&](qxVelmarQXFgenPlugin::Session& session) {
            qxVelmarQXFgenPlugin::attributeWasSetByUser(*session.wrapper(), channelName, attributeId,
                                                        &wasSetByUser);
        });
    // The caller learns of a failure only from the error information.
    return status == VI_SUCCESS ? wasSetByUser : VI_FALSE;
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_IsAttributeValid(ViSession vi, ViConstString channelName,
                                                            ViAttr attributeId, ViBoolean* isValid) {
    return qxVelmarQXFgenPlugin::exportCall::onSession(vi, [&](qxVelmarQXFgenPlugin::Session& session) {
        qxVelmarQXFgenPlugin::isAttributeValid(*session.wrapper(), channelName, attributeId, isValid);
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_IsSessionInitialized(ViRsrc resourceName, ViBoolean* isInitialized,
                                                                ViBoolean* isCalibrationSession) {
    return qxVelmarQXFgenPlugin::exportCall::withoutSession([&] {
        hedera::parameterValidation::throwIfNull(resourceName, "resourceName");
        qxerr::Status status;
        qxslid::SessionInformationManager* manager =
            qxslid::getSessionInformationManager(qxslid::sessionInformationResources(), status);
        qxerr::throwIfError(status);
        qxVelmarQXFgenPlugin::isSessionInitialized(qxslid::deviceInformationRetriever(), *manager,
                                                   resourceName, isInitialized, isCalibrationSession);
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_GetChannelName(ViSession vi, ViInt32 index, ViInt32 bufferSize,
                                                          ViChar name[]) {
    return qxVelmarQXFgenPlugin::exportCall::onSession(vi, [&](qxVelmarQXFgenPlugin::Session& session) {
        return qxVelmarQXFgenPlugin::getChannelName(*session.wrapper(), index, bufferSize, name);
    });
}
