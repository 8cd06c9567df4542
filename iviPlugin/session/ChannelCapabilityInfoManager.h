#pragma once

#include "iviPlugin/session/SessionChannelInfo.h"

namespace qxVelmarQXFgenPlugin {

// The check behind a change of a session's channels.
class ChannelCapabilityInfoManager {
public:
    // Makes the channels the string names (against the channels of the open) the session's channels.
    // Throws: 0xBFFA0001 "kFgenInvalidChannelString" for a blank string; the parser's code for a bad one;
    // 0xBFFA0001 "kFgenCannotConfigChannels" for a different set once the lock is set. A request for the
    // current set (in any order) changes nothing and always succeeds. On failure nothing changes.
    static void checkChannelsToConfigure(SessionChannelInfo& channelInfo, const char* channels);
};

}  // namespace qxVelmarQXFgenPlugin
