#pragma once

#include "qxslid/channelStrings/ChanCapInfo.h"
#include "qxslid/channelStrings/ChannelParser.h"

namespace qxslid {

// What turns a session's channel strings into channel numbers: the session's channel table, not owned,
// and a parser bound to it. Carries the state of its last parse, so it serves one caller at a time.
class ChannelStringContext {
public:
    explicit ChannelStringContext(qxVelmarQXFgenPlugin::ChanCapInfo& table)
        : table_(&table), parser_(table) {}

    qxVelmarQXFgenPlugin::ChanCapInfo& getCapInfo() const { return *table_; }
    ChannelParser& parser() { return parser_; }

private:
    qxVelmarQXFgenPlugin::ChanCapInfo* table_;
    ChannelParser parser_;
};

}  // namespace qxslid
