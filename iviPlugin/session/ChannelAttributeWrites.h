#pragma once

#include "iviPlugin/session/Session.h"

// An attribute written on every name its channel string expands to, one engine write per name in order;
// the first failure ends the loop and earlier names keep their new values. An attribute of the whole
// session is written once, on the empty name, and its channel string is not looked at.
namespace qxVelmarQXFgenPlugin {

void setAttributeViInt32ForChannels(Session& session, const char* channels, ViAttr id, ViInt32 value);
void setAttributeViReal64ForChannels(Session& session, const char* channels, ViAttr id, ViReal64 value);
void setAttributeViStringForChannels(Session& session, const char* channels, ViAttr id, const char* value);
void setAttributeViBooleanForChannels(Session& session, const char* channels, ViAttr id, ViBoolean value);
void setAttributeViSessionForChannels(Session& session, const char* channels, ViAttr id, ViSession value);

}  // namespace qxVelmarQXFgenPlugin
