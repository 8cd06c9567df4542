#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "attributes/table/IviAttributeRows.h"
#include "iviPlugin/session/Session.h"
#include "qxslid/channelStrings/ChannelStrings.h"

namespace qxVelmarQXFgenPlugin {

// The table an attribute's channel string is expanded against. A session-wide row of the driver's own
// table is answered without asking the engine: it is registered with those flags, and the engine never
// changes an attribute's multi-channel bit.
inline const qxslid::iRepCapInfo* channelTableForAttribute(const Session& session, ViAttr id) {
    const IviAttributeRow* row = findIviAttributeRow(id);
    if (row && (row->flags & IVI_VAL_MULTI_CHANNEL) == 0)
        return nullptr;
    return session.repeatedCapabilities().findForAttribute(id);
}

// True when every name of the table is one channel name found at its own position. Parsing the table's list
// of all names then gives each position once, in order, so a blank string can be expanded without it.
inline bool eachNameStandsAtItsPosition(const qxslid::iRepCapInfo& table) {
    for (std::int32_t position = 0; position < table.count(); ++position) {
        const auto place = static_cast<std::uint32_t>(position);
        const char* name = table.nameAt(place);
        if (qxslid::singleChannelName(table, name) == nullptr || table.indexOf(name) != place)
            return false;
    }
    return true;
}

// forEachChannelName on the table an attribute's channel string is expanded against (null for an attribute
// of the whole session).
template <class Visit>
void forEachChannelNameOf(const qxslid::iRepCapInfo* table, const char* channels, Visit&& visit) {
    if (!table) {
        visit("");
        return;
    }
    if (const char* single = qxslid::singleChannelName(*table, channels)) {
        visit(single);
        return;
    }
    if (qxslid::isBlankString(channels) && eachNameStandsAtItsPosition(*table)) {
        for (std::int32_t position = 0; position < table->count(); ++position)
            visit(table->nameAt(static_cast<std::uint32_t>(position)));
        return;
    }
    for (const std::string& name : qxslid::getChannelNames(table, channels))
        visit(name.c_str());
}

// Calls visit(name) for each name an attribute's channel string expands to, in order: an attribute of the
// whole session gets the one empty name whatever the string says; a channel-based one the names of its
// repeated-capability table the string lists (blank: all of them). The whole string is expanded, and a bad
// one refused, before the first visit. One name, or a blank string on a table of plain names, allocates
// nothing.
template <class Visit>
void forEachChannelName(const Session& session, ViAttr id, const char* channels, Visit&& visit) {
    forEachChannelNameOf(channelTableForAttribute(session, id), channels, std::forward<Visit>(visit));
}

}  // namespace qxVelmarQXFgenPlugin
