#include "iviPlugin/session/ChannelAttributeWrites.h"

#include "iviPlugin/session/ChannelNameExpansion.h"

namespace qxVelmarQXFgenPlugin {
namespace channelAttributeWrites {

template <class Value>
void setForChannels(Session& session, const char* channels, ViAttr id, Value value,
                    void (Session::*set)(const char*, ViAttr, Value)) {
    forEachChannelName(session, id, channels, [&](const char* name) { (session.*set)(name, id, value); });
}

}  // namespace channelAttributeWrites

void setAttributeViInt32ForChannels(Session& session, const char* channels, ViAttr id, ViInt32 value) {
    channelAttributeWrites::setForChannels(session, channels, id, value, &Session::setAttributeViInt32);
}

void setAttributeViReal64ForChannels(Session& session, const char* channels, ViAttr id, ViReal64 value) {
    channelAttributeWrites::setForChannels(session, channels, id, value, &Session::setAttributeViReal64);
}

void setAttributeViStringForChannels(Session& session, const char* channels, ViAttr id, const char* value) {
    channelAttributeWrites::setForChannels(session, channels, id, value, &Session::setAttributeViString);
}

void setAttributeViBooleanForChannels(Session& session, const char* channels, ViAttr id, ViBoolean value) {
    channelAttributeWrites::setForChannels(session, channels, id, value, &Session::setAttributeViBoolean);
}

void setAttributeViSessionForChannels(Session& session, const char* channels, ViAttr id, ViSession value) {
    channelAttributeWrites::setForChannels(session, channels, id, value, &Session::setAttributeViSession);
}

}  // namespace qxVelmarQXFgenPlugin
