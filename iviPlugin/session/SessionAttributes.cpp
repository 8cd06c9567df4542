// The plug-in session's single-name attribute writes and its direct attribute reads.
#include "iviPlugin/session/IntegerAttribute.h"
#include "iviPlugin/session/Session.h"
#include "miivi/attributes/AttributeAccess.h"
#include "session/QXFgenSession.h"

namespace qxVelmarQXFgenPlugin {
namespace sessionAttributes {

// The engine's option flags of an application's own call.
constexpr ViInt32 kDirectUserCall = 1;

// Internal is the type the attribute object is stored with, not the IVI type the caller returns.
// It is part of the lookup, so changing it in one of the readers below makes that reader look for
// a different attribute object.
template <class Internal>
Internal readDirect(const Session& session, ViAttr id, const char* channelName) {
    return findPublicAPIAttributeCached<Internal>(session.driverSession().attributeRegistry(), id,
                                                  channelName)
        .get();
}

}  // namespace sessionAttributes

void Session::setAttributeViInt32(const char* channelName, ViAttr id, ViInt32 value) {
    // Checked before the engine is involved: a position that is refused with an exception leaves
    // the engine's value as it was.
    driverSession().checkMarkerPosition(static_cast<std::int32_t>(id), channelName, value);
    miivi::setAttribute(*wrapper(), channelName, id, sessionAttributes::kDirectUserCall, value);
    // Comes after the write, so it is skipped when the engine refuses the value.
    driverSession().sendMarkerWhereItsEventGoes(static_cast<std::int32_t>(id), channelName);
}

void Session::setAttributeViReal64(const char* channelName, ViAttr id, ViReal64 value) {
    // Reals, Booleans and sessions have no check before the write and no marker step after it,
    // unlike integers and strings.
    miivi::setAttribute(*wrapper(), channelName, id, sessionAttributes::kDirectUserCall, value);
}

void Session::setAttributeViString(const char* channelName, ViAttr id, const char* value) {
    // Null is replaced by an empty string for this check only; the write below passes the caller's
    // pointer unchanged, null included.
    driverSession().checkTerminalValue(static_cast<std::int32_t>(id), channelName, value ? value : "");
    miivi::setAttribute<ViConstString>(*wrapper(), channelName, id, sessionAttributes::kDirectUserCall,
                                       value);
    driverSession().sendMarkerWhereItsEventGoes(static_cast<std::int32_t>(id), channelName);
}

void Session::setAttributeViBoolean(const char* channelName, ViAttr id, ViBoolean value) {
    miivi::setAttribute(*wrapper(), channelName, id, sessionAttributes::kDirectUserCall, value);
}

void Session::setAttributeViSession(const char* channelName, ViAttr id, ViSession value) {
    miivi::setAttribute(*wrapper(), channelName, id, sessionAttributes::kDirectUserCall, value);
}

ViInt32 Session::readAttributeViInt32(ViAttr id, const char* channelName) {
    // Uses its own finder instead of readDirect, so no single stored type is fixed here for a
    // 32-bit integer.
    return findIntegerAttribute(driverSession().attributeRegistry(), id, channelName).get();
}

ViInt64 Session::readAttributeViInt64(ViAttr id, const char* channelName) {
    // The lookup asks for long, and the result is converted to ViInt64 on return; the two types
    // need not be the same one.
    return sessionAttributes::readDirect<long>(*this, id, channelName);
}

ViReal64 Session::readAttributeViReal64(ViAttr id, const char* channelName) {
    return sessionAttributes::readDirect<double>(*this, id, channelName);
}

std::uint32_t Session::readAttributeViUInt32(ViAttr id, const char* channelName) {
    return sessionAttributes::readDirect<unsigned int>(*this, id, channelName);
}

ViBoolean Session::readAttributeViBoolean(ViAttr id, const char* channelName) {
    // The object is stored as bool, so the lookup must use that type; the result is then mapped to
    // the two IVI constants.
    return sessionAttributes::readDirect<bool>(*this, id, channelName) ? VI_TRUE : VI_FALSE;
}

std::string Session::readAttributeString(ViAttr id, const char* channelName) {
    // The text is returned by value, so the caller's copy is unaffected by later writes to the
    // attribute.
    return sessionAttributes::readDirect<std::string>(*this, id, channelName);
}

}  // namespace qxVelmarQXFgenPlugin
