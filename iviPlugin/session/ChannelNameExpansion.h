#pragma once

#include <string>

#include "iviPlugin/session/Session.h"
#include "qxslid/ChannelStrings.h"

namespace qxVelmarQXFgenPlugin {

// Calls visit(name) for each name an attribute's channel string expands to, in order: an attribute of the
// whole session gets the one empty name whatever the string says (nothing allocated); a channel-based one
// the names of its repeated-capability table the string lists (blank: all of them). The whole string is
// expanded, and a bad one refused, before the first visit.
template <class Visit>
void forEachChannelName(const Session& session, ViAttr id, const char* channels, Visit&& visit) {
    const qxslid::iRepCapInfo* table = session.repeatedCapabilities().findForAttribute(id);
    if (!table) {
        visit("");
        return;
    }
    for (const std::string& name : qxslid::getChannelNames(table, channels))
        visit(name.c_str());
}

}  // namespace qxVelmarQXFgenPlugin
