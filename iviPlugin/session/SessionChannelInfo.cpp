/*
 * Builds a session's two channel tables from one list of channel numbers, converted to signed, so
 * both start out with the same channels.
 */
#include "iviPlugin/session/SessionChannelInfo.h"

namespace qxVelmarQXFgenPlugin {
namespace {

std::vector<std::int32_t> channelNumbersOf(const std::vector<std::uint32_t>& channels) {
    return {channels.begin(), channels.end()};
}

}  // namespace

SessionChannelInfo::SessionChannelInfo(const std::vector<std::uint32_t>& channels)
    : deviceChannels_(channelNumbersOf(channels)), sessionChannels_(channelNumbersOf(channels)) {}

}  // namespace qxVelmarQXFgenPlugin
