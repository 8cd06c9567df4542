#pragma once

#include <string>

#include "attributes/table/IviAttributeRows.h"
#include "iviPlugin/session/Session.h"
#include "qxslid/ChannelStrings.h"

namespace qxVelmarQXFgenPlugin {

// Calls visit(name) for each name an attribute's channel string expands to, in order: an attribute of the
// whole session gets the one empty name whatever the string says (nothing allocated); a channel-based one
// the names of its repeated-capability table the string lists (blank: all of them). The whole string is
// expanded, and a bad one refused, before the first visit.
// The table an attribute's channel string is expanded against. A session-wide row of the driver's own
// table is answered without asking the engine: it is registered with those flags, and the engine never
// changes an attribute's multi-channel bit.
inline const qxslid::iRepCapInfo* channelTableForAttribute(const Session& session, ViAttr id) {
    const IviAttributeRow* row = findIviAttributeRow(id);
    if (row && (row->flags & IVI_VAL_MULTI_CHANNEL) == 0)
        return nullptr;
    return session.repeatedCapabilities().findForAttribute(id);
}

template <class Visit>
void forEachChannelName(const Session& session, ViAttr id, const char* channels, Visit&& visit) {
    const qxslid::iRepCapInfo* table = channelTableForAttribute(session, id);
    if (!table) {
        visit("");
        return;
    }
    if (const char* single = qxslid::singleChannelName(*table, channels)) {
        visit(single);
        return;
    }
    for (const std::string& name : qxslid::getChannelNames(table, channels))
        visit(name.c_str());
}

}  // namespace qxVelmarQXFgenPlugin
