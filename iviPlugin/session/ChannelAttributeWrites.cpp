/*
 * Writes one attribute value to each channel name by handing the Session setter of the value's
 * type to a shared template. The template expands the channel string through forEachChannelName
 * and makes each write through an AttributeWriteJournal. Overloads without a journal parameter run
 * the loop inside allOrNothing, which supplies one for that call; the others record into the
 * caller's, so the caller decides how far the all-or-none span reaches. ViSession values go
 * straight to the setter.
 */
#include "iviPlugin/session/ChannelAttributeWrites.h"

#include "iviPlugin/session/ChannelNameExpansion.h"

namespace qxVelmarQXFgenPlugin {
namespace channelAttributeWrites {

template <class Value, class Kept = Value>
void setForChannels(Session& session, AttributeWriteJournal& journal, const char* channels, ViAttr id,
                    Value value, void (Session::*set)(const char*, ViAttr, Value)) {
    forEachChannelName(session, id, channels, [&](const char* name) {
        // The setter is passed as a callable, not called beforehand, so that the journal can take
        // the old value before the write replaces it.
        journal.record<Kept>(id, name, [&] { (session.*set)(name, id, value); });
    });
}

template <class Value, class Kept = Value>
void setForChannels(Session& session, const char* channels, ViAttr id, Value value,
                    void (Session::*set)(const char*, ViAttr, Value)) {
    AttributeWriteJournal::allOrNothing(session, [&](AttributeWriteJournal& journal) {
        // Kept appears in no parameter, so it cannot be deduced and is passed on explicitly; left
        // out, it would fall back to Value.
        setForChannels<Value, Kept>(session, journal, channels, id, value, set);
    });
}

}  // namespace channelAttributeWrites

void setAttributeViInt32ForChannels(Session& session, const char* channels, ViAttr id, ViInt32 value) {
    channelAttributeWrites::setForChannels(session, channels, id, value, &Session::setAttributeViInt32);
}

void setAttributeViReal64ForChannels(Session& session, const char* channels, ViAttr id, ViReal64 value) {
    channelAttributeWrites::setForChannels(session, channels, id, value, &Session::setAttributeViReal64);
}

void setAttributeViStringForChannels(Session& session, const char* channels, ViAttr id, const char* value) {
    // Kept is ViConstString here; const char* is spelled out as well because Value comes first in
    // the template's parameter list.
    channelAttributeWrites::setForChannels<const char*, ViConstString>(session, channels, id, value,
                                                                       &Session::setAttributeViString);
}

void setAttributeViBooleanForChannels(Session& session, const char* channels, ViAttr id, ViBoolean value) {
    channelAttributeWrites::setForChannels(session, channels, id, value, &Session::setAttributeViBoolean);
}

// No driver attribute of this type changes while the board generates.
void setAttributeViSessionForChannels(Session& session, const char* channels, ViAttr id, ViSession value) {
    forEachChannelName(session, id, channels,
                       [&](const char* name) { session.setAttributeViSession(name, id, value); });
}

void setAttributeViInt32ForChannels(Session& session, AttributeWriteJournal& journal, const char* channels,
                                    ViAttr id, ViInt32 value) {
    channelAttributeWrites::setForChannels(session, journal, channels, id, value,
                                           &Session::setAttributeViInt32);
}

void setAttributeViReal64ForChannels(Session& session, AttributeWriteJournal& journal, const char* channels,
                                     ViAttr id, ViReal64 value) {
    channelAttributeWrites::setForChannels(session, journal, channels, id, value,
                                           &Session::setAttributeViReal64);
}

}  // namespace qxVelmarQXFgenPlugin
