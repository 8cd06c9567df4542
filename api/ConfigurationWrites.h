#pragma once

#include <string>
#include <type_traits>

#include "attributes/table/SettableValueCheck.h"
#include "foundation/qxerr/ParameterValidation.h"
#include "iviPlugin/session/Session.h"
#include "qxslid/channelStrings/ChannelStrings.h"

// The attribute writes of the configuration exports: the channel string is expanded against the
// repeated-capability table of the attribute (blank: every name; an attribute of the whole session gets
// one write with the empty name), then each name is written through the IVI engine as a direct user call,
// so the engine's write callbacks do the checks. The first refusal ends the export; names written before
// it keep their new value.
namespace qxVelmarQXFgenPlugin::configurationWrites {

inline constexpr ViInt32 kDirectUserCall = 1;

// Value: ViInt32, ViReal64, ViBoolean or a text (ViConstString); the engine setter of that type is used.
template <class Value>
void write(Session& session, const char* channels, ViAttr attributeId, Value value) {
    miivi::IviWrapperInterface& engine = *session.wrapper();
    for (const std::string& name :
         qxslid::getChannelNames(session.repeatedCapabilities().findForAttribute(attributeId), channels)) {
        if constexpr (std::is_same_v<Value, ViInt32>)
            engine.SetAttributeViInt32(name.c_str(), attributeId, kDirectUserCall, value, false);
        else if constexpr (std::is_same_v<Value, ViReal64>)
            engine.SetAttributeViReal64(name.c_str(), attributeId, kDirectUserCall, value, false);
        else if constexpr (std::is_same_v<Value, ViBoolean>)
            engine.SetAttributeViBoolean(name.c_str(), attributeId, kDirectUserCall, value, false);
        else
            engine.SetAttributeViString(name.c_str(), attributeId, kDirectUserCall, ViConstString{value},
                                        false);
    }
}

// The two passes of checkThenWrite over an export's steps: a step is a write, (channels, attribute id,
// value), or require(parameter, name) of a text the export cannot take as null.
struct CheckStep {
    void require(const char* parameter, const char* name) const {
        hedera::parameterValidation::throwIfNull(parameter, name);
    }
    template <class Value>
    void operator()(const char* channels, ViAttr attributeId, const Value& value) const {
        checkSettableValue(attributeId, channels, value);
    }
};

struct WriteStep {
    Session& session;
    void require(const char*, const char*) const {}
    template <class Value>
    void operator()(const char* channels, ViAttr attributeId, const Value& value) const {
        write(session, channels, attributeId, value);
    }
};

// Runs `writes` (a callable that passes each step to the step object it is given) twice: first every
// required text is looked at and every value checked for what no attribute holds, then each is written;
// so a null text, a NaN, an infinity or another boolean among the values is refused before the first
// write.
template <class Writes>
void checkThenWrite(Session& session, const Writes& writes) {
    writes(CheckStep{});
    writes(WriteStep{session});
}

}  // namespace qxVelmarQXFgenPlugin::configurationWrites
