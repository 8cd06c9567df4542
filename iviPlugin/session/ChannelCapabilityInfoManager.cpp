/*
 * Resolves a channel string to numbers against the device table and replaces the session's
 * channels only when the requested set differs. The checks all run before setChannels, the one
 * call here that changes the session.
 */
#include "iviPlugin/session/ChannelCapabilityInfoManager.h"

#include <set>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "qxslid/channelStrings/ChannelStrings.h"

namespace qxVelmarQXFgenPlugin {
namespace {

[[noreturn]] void throwInvalidValue(const char* usage) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INSTRUMENT_STATUS,
                      [usage](qxerr::ElaborationBuilder& builder) { builder.addElaboration(usage); });
}

template <class Numbers>
std::set<std::uint32_t> setOf(const Numbers& numbers) {
    std::set<std::uint32_t> set;
    for (auto number : numbers)
        set.insert(static_cast<std::uint32_t>(number));
    return set;
}

}  // namespace

void ChannelCapabilityInfoManager::checkChannelsToConfigure(SessionChannelInfo& channelInfo,
                                                            const char* channels) {
    if (qxslid::isBlankString(channels))
        throwInvalidValue("kFgenInvalidChannelString");
    const std::vector<std::uint32_t> requested =
        qxslid::getChannelNumbers(channelInfo.deviceChannelTable(), channels);
    ChanCapInfo& sessionChannels = channelInfo.sessionChannelTable();
    // Compared as sets, so order and duplicates do not count: 1,0,1 against 0,1 gives {0,1} on
    // both sides and returns before the lock is asked.
    if (setOf(requested) == setOf(sessionChannels.channelIndices()))
        return;
    if (channelInfo.channelConfigurationLock().isLocked())
        throwInvalidValue("kFgenCannotConfigChannels");
    sessionChannels.setChannels({requested.begin(), requested.end()});
}

}  // namespace qxVelmarQXFgenPlugin
