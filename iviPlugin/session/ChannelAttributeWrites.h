#pragma once

#include "iviPlugin/session/AttributeWriteJournal.h"
#include "iviPlugin/session/Session.h"

// An attribute written on every name its channel string expands to, one engine write per name in order;
// the first failure ends the loop, and while the session generates the names written before it are put
// back as they were (AttributeWriteJournal). An attribute of the whole session is written once, on the
// empty name, and its channel string is not looked at. The overloads with a journal keep what they replace
// in the caller's journal, for a call that writes several attributes all or none.
namespace qxVelmarQXFgenPlugin {

void setAttributeViInt32ForChannels(Session& session, const char* channels, ViAttr id, ViInt32 value);
void setAttributeViReal64ForChannels(Session& session, const char* channels, ViAttr id, ViReal64 value);
void setAttributeViStringForChannels(Session& session, const char* channels, ViAttr id, const char* value);
void setAttributeViBooleanForChannels(Session& session, const char* channels, ViAttr id, ViBoolean value);
void setAttributeViSessionForChannels(Session& session, const char* channels, ViAttr id, ViSession value);

void setAttributeViInt32ForChannels(Session& session, AttributeWriteJournal& journal, const char* channels,
                                    ViAttr id, ViInt32 value);
void setAttributeViReal64ForChannels(Session& session, AttributeWriteJournal& journal, const char* channels,
                                     ViAttr id, ViReal64 value);

}  // namespace qxVelmarQXFgenPlugin
