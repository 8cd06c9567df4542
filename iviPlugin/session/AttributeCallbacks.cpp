/*
 * Carries the engine's attribute gets, sets and resets over to the attribute objects in the driver
 * session's registry. The numeric and boolean callbacks only choose a value type and go through
 * the read and write templates; the text callbacks have bodies of their own, since text goes back
 * through an engine call and not through an output pointer. Inside the session frame a get first
 * refreshes the attribute and then reads it, while a set checks the value in the engine's type
 * before the attribute object sees it.
 */
#include "iviPlugin/session/AttributeCallbacks.h"

#include <string>
#include <type_traits>

#include "attributes/table/SettableValueCheck.h"
#include "experts/attributes/AttributeCatalogue.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/ParameterValidation.h"
#include "iviPlugin/session/IntegerAttribute.h"
#include "iviPlugin/session/SessionCallFrame.h"
#include "session/QXFgenSession.h"

namespace qxVelmarQXFgenPlugin {
namespace attributeCallbacks {

// The read, write and reset paths all take their channel from here, so the refresh, the value
// check and the registry lookup of one call use the same name.
const char* channelFor(ViAttr id, ViConstString channelName) {
    return isChannelIndependentAttribute(id) ? nullptr : channelName;
}

// The attribute object behind a callback; an enumeration answers the ViInt32 callbacks as its integer.
template <class Internal>
decltype(auto) attributeOf(Session& session, ViAttr id, const char* channelName) {
    const atat::AttributeRegistry& registry = session.driverSession().attributeRegistry();
    // The return type decltype(auto) hands on exactly what the finder returns: a reference stays a
    // reference, so that a set reaches the registry's object and not a copy.
    if constexpr (std::is_same_v<Internal, int>)
        return findIntegerAttribute(registry, id, channelName);
    else
        return findPublicAPIAttributeCached<Internal>(registry, id, channelName);
}

// Internal is the attribute object's value type; Ivi the engine's.
template <class Internal, class Ivi>
ViStatus read(ViSession vi, ViConstString channelName, ViAttr id, Ivi* value) {
    return sessionCall::onSession<sessionCall::Hook::call>(vi, [&](Session& session) {
        // Checked inside the session frame, so that a null output becomes a returned status like
        // the other failures.
        hedera::parameterValidation::throwIfNull(value, "value");
        const char* channel = channelFor(id, channelName);
        // Must come before the get below, so that the value returned is the one the refresh left.
        session.driverSession().refreshComputedAttribute(id, channel);
        *value = static_cast<Ivi>(attributeOf<Internal>(session, id, channel).get());
    });
}

// The value is looked at only where a user may write the attribute at all: elsewhere the refusal is its
// kind's, whatever the value, as a check of the write answers.
template <class Value>
void checkValueOfAWritableAttribute(ViAttr id, const char* channel, const Value& value) {
    // An identifier without a catalogue row has its value checked too; only a row whose kind
    // refuses every user write skips the check.
    const AttributeRow* row = attributeCatalogue::findRow(id);
    if (row == nullptr || !refusesEveryUserWrite(row->kind))
        checkSettableValue(id, channel, value);
}

template <class Internal, class Value>
ViStatus write(ViSession vi, ViConstString channelName, ViAttr id, const Value& value) {
    return sessionCall::onSession<sessionCall::Hook::call>(vi, [&](Session& session) {
        const char* channel = channelFor(id, channelName);
        // The check must see the engine's value before the cast below: a ViBoolean of 2 cast to
        // bool would become true and could no longer be told from VI_TRUE.
        checkValueOfAWritableAttribute(id, channel, value);
        attributeOf<Internal>(session, id, channel).set(static_cast<Internal>(value));
    });
}

}  // namespace attributeCallbacks

ViStatus readCallbackViBoolean(ViSession vi, ViSession, ViConstString channelName, ViAttr id,
                               ViBoolean* value) {
    return attributeCallbacks::read<bool>(vi, channelName, id, value);
}

ViStatus writeCallbackViBoolean(ViSession vi, ViSession, ViConstString channelName, ViAttr id,
                                ViBoolean value) {
    return attributeCallbacks::write<bool>(vi, channelName, id, value);
}

ViStatus readCallbackViInt32(ViSession vi, ViSession, ViConstString channelName, ViAttr id, ViInt32* value) {
    return attributeCallbacks::read<int>(vi, channelName, id, value);
}

ViStatus writeCallbackViInt32(ViSession vi, ViSession, ViConstString channelName, ViAttr id, ViInt32 value) {
    return attributeCallbacks::write<int>(vi, channelName, id, value);
}

ViStatus readCallbackViInt64(ViSession vi, ViSession, ViConstString channelName, ViAttr id, ViInt64* value) {
    return attributeCallbacks::read<long>(vi, channelName, id, value);
}

ViStatus writeCallbackViInt64(ViSession vi, ViSession, ViConstString channelName, ViAttr id, ViInt64 value) {
    return attributeCallbacks::write<long>(vi, channelName, id, value);
}

ViStatus readCallbackViReal64(ViSession vi, ViSession, ViConstString channelName, ViAttr id,
                              ViReal64* value) {
    return attributeCallbacks::read<double>(vi, channelName, id, value);
}

ViStatus writeCallbackViReal64(ViSession vi, ViSession, ViConstString channelName, ViAttr id,
                               ViReal64 value) {
    return attributeCallbacks::write<double>(vi, channelName, id, value);
}

ViStatus readCallbackViString(ViSession vi, ViSession, ViConstString channelName, ViAttr id, ViConstString) {
    return sessionCall::onSession<sessionCall::Hook::call>(vi, [&](Session& session) {
        const char* channel = attributeCallbacks::channelFor(id, channelName);
        session.driverSession().refreshComputedAttribute(id, channel);
        // Held in a local string so that the pointer from c_str() stays valid throughout the
        // engine call below.
        const std::string text = attributeCallbacks::attributeOf<std::string>(session, id, channel).get();
        session.wrapper()->SetValInStringCallback(id, text.c_str(), false);
    });
}

ViStatus writeCallbackViString(ViSession vi, ViSession, ViConstString channelName, ViAttr id,
                               ViConstString value) {
    return sessionCall::onSession<sessionCall::Hook::call>(vi, [&](Session& session) {
        // Tested before anything uses the text, since building a std::string from a null pointer,
        // as the set below would, is undefined behaviour.
        if (value == nullptr) {
            QXERR_THROW_ENTRY(
                qxerr::catalogue::ERR_GENERIC_internalSoftwareError,
                [](qxerr::ElaborationBuilder& b) { b.addComment("The engine passed no text to write."); });
        }
        const char* channel = attributeCallbacks::channelFor(id, channelName);
        checkSettableValue(id, channel, value);
        attributeCallbacks::attributeOf<std::string>(session, id, channel).set(std::string(value));
    });
}

ViStatus resetCallback(ViSession vi, ViSession, ViConstString channelName, ViAttr id) {
    return sessionCall::onSession<sessionCall::Hook::call>(vi, [&](Session& session) {
        // A reset needs no value type, so it works on the untyped attribute from the registry, and
        // this one callback serves attributes of every type.
        session.driverSession()
            .attributeRegistry()
            .getAttribute(id, attributeCallbacks::channelFor(id, channelName))
            .reset();
    });
}

bool isChannelIndependentAttribute(std::uint32_t) {
    return false;
}

}  // namespace qxVelmarQXFgenPlugin
