#include "experts/OnTheFlyAttributeExpert.h"

#include <algorithm>
#include <array>
#include <string>

#include <boost/lexical_cast.hpp>

#include "experts/ExpertErrors.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {
namespace {

constexpr std::uint32_t kFreqListHandle = 1150208;
constexpr std::uint32_t kStreamingSpaceAvailable = 1150325;

// The attributes whose change reaches the running board through the channel's analog configuration.
constexpr std::array<std::uint32_t, 15> kAnalogPathAttributes = {
    1150102, 1150103, 1150220, 1150254, 1150365, 1250003, 1250004, 1250101,
    1250102, 1250103, 1250104, 1250105, 1250106, 1250202, 1250203,
};

bool changesAnalogPath(std::uint32_t attributeId) {
    return std::find(kAnalogPathAttributes.begin(), kAnalogPathAttributes.end(), attributeId) !=
           kAnalogPathAttributes.end();
}

// clang-format off
[[noreturn]] void throwNotOnTheFly(std::uint32_t attributeId) {
    QXERR_THROW((((-2147483647L-1) + 0x3FFA0000L) + 0x12), "(((-2147483647L-1) + 0x3FFA0000L) + 0x12)", [&](qxerr::ElaborationBuilder& elaboration) {
        elaboration.addUsageUInt32("kUsageTypeAttributeId", attributeId);
    });
}
// clang-format on

}  // namespace

OnTheFlyAttributeExpert::OnTheFlyAttributeExpert(HardwareSettings& settings, OnTheFlyBoardInterface& board,
                                                 FgenChannelDependencyNodes& channelData,
                                                 midt::Dependency& defaultAttributes)
    : settings_(settings), board_(board), channelData_(channelData), defaultAttributes_(defaultAttributes) {}

void OnTheFlyAttributeExpert::applyWhileGenerating(std::uint32_t attributeId, const char* channelName) {
    defaultAttributes_.resolve();
    if (attributeId == kFreqListHandle)
        return;
    if (!changesAnalogPath(attributeId))
        throwNotOnTheFly(attributeId);
    const auto channel = boost::lexical_cast<std::uint32_t>(channelName ? channelName : "");
    if (!channelData_.hasChannel(static_cast<std::int32_t>(channel)))
        throwInactiveChannel(channel);
    channelData_.nodeForChannel(static_cast<std::int32_t>(channel)).resolve();
    board_.applyAnalogConfiguration(settings_.analog, settings_.engine);
    board_.completeSettingsUpdate();
}

std::int32_t OnTheFlyAttributeExpert::readWhileGenerating(std::uint32_t attributeId, const char*) {
    if (attributeId != kStreamingSpaceAvailable)
        throwNotOnTheFly(attributeId);
    return board_.getStreamingSpaceAvailable();
}

}  // namespace qxVelmarQXFgenPlugin
