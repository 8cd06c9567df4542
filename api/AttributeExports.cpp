// Typed attribute access: writes, checks and reads by identifier and channel string, and resets; the
// attribute, channel and session queries.
#include <concepts>
#include <exception>
#include <optional>

#include "api/AttributeWriteChecks.h"
#include "api/ConfigurationWrites.h"
#include "api/ExportCallPath.h"
#include "api/include/qxFgenVelmar.h"
#include "foundation/identity/Export.h"
#include "foundation/qxerr/ParameterValidation.h"
#include "iviPlugin/session/AttributeRetrieval.h"
#include "iviPlugin/session/ChannelAttributeWrites.h"
#include "iviPlugin/session/SessionQueries.h"
#include "qxslid/SystemAPIDeviceInformationRetriever.h"
#include "qxslid/sessionInformationManager/SessionInformationResources.h"

namespace qxVelmarQXFgenPlugin::attributeExports {

// Runs four rounds of checks and then the write. A refusal leaves as an exception, so the write is
// reached only when none of the rounds threw. A tie to another attribute does not stop it: such a
// value is stored and the commit answers for it.
template <class Value>
void set(Session& session, ViConstString channelName, ViAttr id, Value value,
         void (*write)(Session&, const char*, ViAttr, Value)) {
    // This round goes first because it throws on a null text value, so the later rounds and the
    // write receive a non-null string. It also settles access and range before the session's other
    // values are consulted.
    attributeWriteChecks::refuseWhatTheTableRefuses(session, channelName, id, value);
    // The trial of the commit throws only when the refusal names nothing but this attribute on the
    // names the channel string reaches. A refusal that also names another attribute comes back as
    // an exception pointer, which is dropped here on purpose.
    attributeWriteChecks::refuseWhatTheCommitRefusesOfTheValueAlone(session, channelName, id, value);
    // Does work for two value types: a ViInt32 is tested as a marker position and a ViConstString
    // as a terminal. For the other types the empty template is chosen.
    attributeWriteChecks::refuseWhatTheSetRefusesBeforeItWrites(session, channelName, id, value);
    // Returns at once unless the board is generating. Coming after the value checks, it lets a
    // value that is wrong in itself get the same refusal whether or not the board runs.
    attributeWriteChecks::refuseWhatTheRunningBoardRefuses(session, channelName, id, value);
    write(session, channelName, id, value);
}

// Answers what a set of the value followed by a commit would answer, without writing. It follows
// the order of set, but keeps the tie that set drops and raises it at the end, since a tie is the
// commit's refusal and not the write's.
template <class Value>
void check(Session& session, ViConstString channelName, ViAttr id, Value value) {
    // Tested before the channel string is expanded, so a null is refused under its parameter name
    // and not as an unknown channel.
    hedera::parameterValidation::throwIfNull(channelName, "channelName");
    attributeWriteChecks::refuseWhatTheTableRefuses(session, channelName, id, value);
    // As the Set: a refusal of the value alone comes before the running board's, a tie only at the commit.
    const std::exception_ptr tie = attributeWriteChecks::refuseWhatTheWriteAloneMeets(
        session, channelName, id,
        [&] { attributeWriteChecks::refuseWhatTheCommitRefuses(session, channelName, id, value); });
    // The tie is held back while this round and the next run. If either throws, its refusal wins,
    // as set would stop there and no commit would follow.
    attributeWriteChecks::refuseWhatTheSetRefusesBeforeItWrites(session, channelName, id, value);
    attributeWriteChecks::refuseWhatTheRunningBoardRefuses(session, channelName, id, value);
    // For ViSession this block is discarded at compile time. The commit's trial has an empty body
    // for that type too, so its tie stays empty and the check ends without a throw.
    if constexpr (!std::same_as<Value, ViSession>) {
        // A tie pending elsewhere is the commit's first refusal unless the value resolves it.
        if (const std::optional<std::exception_ptr> commitAnswer =
                configurationWrites::commitAnswerBesideAPendingTie(session, channelName, id, value)) {
            // The answer has three states. An empty optional skips this block and leaves the
            // decision to the value's own tie, a held null pointer means the commit would take the
            // value, and a held exception is the refusal the commit would raise.
            if (*commitAnswer)
                std::rethrow_exception(*commitAnswer);
            // Returning here passes over the value's own tie, because the answer just obtained
            // already stands for the whole commit.
            return;
        }
    }
    // Reached when no commit answer was given above. Set would have stored this value, so the
    // refusal raised here is the one its later commit would meet.
    if (tie)
        std::rethrow_exception(tie);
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
            qxVelmarQXFgenPlugin::attributeExports::set<Value>(                                              \
                session, channelName, attributeId, value,                                                    \
                &qxVelmarQXFgenPlugin::setAttribute##Suffix##ForChannels);                                   \
        });                                                                                                  \
    }                                                                                                        \
    extern "C" QX_EXPORT ViStatus qxFgenVelmar_CheckAttribute##Suffix(                                       \
        ViSession vi, ViConstString channelName, ViAttr attributeId, Value value) {                          \
        return qxVelmarQXFgenPlugin::exportCall::onSession(vi, [&](qxVelmarQXFgenPlugin::Session& session) { \
            qxVelmarQXFgenPlugin::attributeExports::check<Value>(session, channelName, attributeId, value);  \
        });                                                                                                  \
    }
// Expands to ten exports, a Set and a Check for each of the five rows. The row (ViString,
// ViConstString), for example, gives SetAttributeViString and CheckAttributeViString, both taking
// a ViConstString, with setAttributeViStringForChannels as the write.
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
    // The lambda returns the reader's own result to the call path, where the numeric reads return
    // nothing and hand back their value through the pointer alone.
    return qxVelmarQXFgenPlugin::exportCall::onSession(vi, [&](qxVelmarQXFgenPlugin::Session& session) {
        // The retrieval mode is fixed here, and the variant below passes the caller's mode to this
        // same method. Buffer size and pointer go on untouched, so the session method sets the
        // rules for them.
        return session.getAttributeViStringWithOptions(
            channelName, attributeId, qxVelmarQXFgenPlugin::kRetrieveThroughEngine, bufferSize, value);
    });
}

extern "C" QX_EXPORT ViStatus
qxFgenVelmar_GetAttributeWithOptionsViString(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                             ViInt32 retrievalMode, ViInt32 bufferSize, ViChar value[]) {
    // Like the numeric reads with a retrieval mode, this one takes the call path without the hook,
    // while the plain reads go through onSession.
    return qxVelmarQXFgenPlugin::exportCall::onSessionWithoutHook(
        vi, [&](qxVelmarQXFgenPlugin::Session& session) {
            return session.getAttributeViStringWithOptions(channelName, attributeId, retrievalMode,
                                                           bufferSize, value);
        });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_ResetAttribute(ViSession vi, ViConstString channelName,
                                                          ViAttr attributeId) {
    return qxVelmarQXFgenPlugin::exportCall::onSession(vi, [&](qxVelmarQXFgenPlugin::Session& session) {
        // None of the write checks run before a reset, so what it refuses is decided inside the
        // session method.
        session.resetAttribute(channelName, attributeId);
    });
}

extern "C" QX_EXPORT ViBoolean qxFgenVelmar_AttributeWasSetByUser(ViSession vi, ViConstString channelName,
                                                                  ViAttr attributeId) {
    ViBoolean wasSetByUser = VI_FALSE;
    // The status is kept aside because the function returns the answer itself. The comparison
    // below is with VI_SUCCESS exactly, so a warning status gives VI_FALSE just as an error does.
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
    // There is no session handle to look up: the question is put by resource name, possibly before
    // a session exists.
    return qxVelmarQXFgenPlugin::exportCall::withoutSession([&] {
        hedera::parameterValidation::throwIfNull(resourceName, "resourceName");
        qxerr::Status status;
        qxslid::SessionInformationManager* manager =
            qxslid::getSessionInformationManager(qxslid::sessionInformationResources(), status);
        // The status must be tested before the manager pointer is dereferenced below; a failed
        // lookup throws here.
        qxerr::throwIfError(status);
        qxVelmarQXFgenPlugin::isSessionInitialized(qxslid::deviceInformationRetriever(), *manager,
                                                   resourceName, isInitialized, isCalibrationSession);
    });
}

extern "C" QX_EXPORT ViStatus qxFgenVelmar_GetChannelName(ViSession vi, ViInt32 index, ViInt32 bufferSize,
                                                          ViChar name[]) {
    return qxVelmarQXFgenPlugin::exportCall::onSession(vi, [&](qxVelmarQXFgenPlugin::Session& session) {
        // The result is returned, as for the string attributes, so that the call path receives
        // what the name query reports about the caller's buffer.
        return qxVelmarQXFgenPlugin::getChannelName(*session.wrapper(), index, bufferSize, name);
    });
}
