#pragma once

#include <cstdint>
#include <vector>

#include "experts/ChannelConfigurationLock.h"
#include "qxslid/channelStrings/ChanCapInfo.h"

namespace qxVelmarQXFgenPlugin {

// The channels of a plug-in session: those it was opened on (never change), those it uses now (the IVI
// repeated capability "Channel"; changed only by ChannelCapabilityInfoManager) and the one-way lock that
// the device expert sets at its first verification. All three outlive every driver session the plug-in
// session makes, so a reset keeps both the channel set and a set lock.
class SessionChannelInfo {
public:
    explicit SessionChannelInfo(const std::vector<std::uint32_t>& channels);

    const ChanCapInfo& deviceChannelTable() const { return deviceChannels_; }
    ChanCapInfo& sessionChannelTable() { return sessionChannels_; }
    const ChanCapInfo& sessionChannelTable() const { return sessionChannels_; }
    ChannelConfigurationLock& channelConfigurationLock() { return lock_; }
    const ChannelConfigurationLock& channelConfigurationLock() const { return lock_; }

private:
    ChanCapInfo deviceChannels_;
    ChanCapInfo sessionChannels_;
    ChannelConfigurationLock lock_;
};

}  // namespace qxVelmarQXFgenPlugin
