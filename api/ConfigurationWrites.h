#pragma once

#include <string>

#include "iviPlugin/session/Session.h"
#include "qxslid/ChannelStrings.h"

// The attribute writes of the configuration exports: the channel string is expanded against the
// repeated-capability table of the attribute (blank: every name; an attribute of the whole session gets
// one write with the empty name), then each name is written through the IVI engine as a direct user call,
// so the engine's write callbacks do the checks. The first refusal ends the export; names written before
// it keep their new value.
namespace qxVelmarQXFgenPlugin::configurationWrites {

inline constexpr ViInt32 kDirectUserCall = 1;

template <class Write>
void forEachName(Session& session, const char* channels, ViAttr attributeId, Write&& write) {
    for (const std::string& name :
         qxslid::getChannelNames(session.repeatedCapabilities().findForAttribute(attributeId), channels))
        write(*session.wrapper(), name.c_str());
}

inline void write(Session& session, const char* channels, ViAttr attributeId, ViInt32 value) {
    forEachName(session, channels, attributeId, [&](miivi::IviWrapperInterface& engine, const char* name) {
        engine.SetAttributeViInt32(name, attributeId, kDirectUserCall, value, false);
    });
}

inline void write(Session& session, const char* channels, ViAttr attributeId, ViReal64 value) {
    forEachName(session, channels, attributeId, [&](miivi::IviWrapperInterface& engine, const char* name) {
        engine.SetAttributeViReal64(name, attributeId, kDirectUserCall, value, false);
    });
}

inline void write(Session& session, const char* channels, ViAttr attributeId, ViBoolean value) {
    forEachName(session, channels, attributeId, [&](miivi::IviWrapperInterface& engine, const char* name) {
        engine.SetAttributeViBoolean(name, attributeId, kDirectUserCall, value, false);
    });
}

inline void write(Session& session, const char* channels, ViAttr attributeId, ViConstString value) {
    forEachName(session, channels, attributeId, [&](miivi::IviWrapperInterface& engine, const char* name) {
        engine.SetAttributeViString(name, attributeId, kDirectUserCall, value, false);
    });
}

}  // namespace qxVelmarQXFgenPlugin::configurationWrites
