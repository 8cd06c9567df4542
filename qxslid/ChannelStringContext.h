#pragma once

#include "qxslid/ChanCapInfo.h"

namespace qxslid {

// What turns a session's channel strings into channel numbers: the session's channel table, not owned.
class ChannelStringContext {
public:
    explicit ChannelStringContext(qxVelmarQXFgenPlugin::ChanCapInfo& table) : table_(&table) {}

    qxVelmarQXFgenPlugin::ChanCapInfo& getCapInfo() const { return *table_; }

private:
    qxVelmarQXFgenPlugin::ChanCapInfo* table_;
};

}  // namespace qxslid
