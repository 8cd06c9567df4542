/*
 * Checks that the listed channels share one output mode and raises an error if they do not; it
 * writes no setting. The constructor stores an output mode accessor under each channel id, and
 * resolve() compares the later channels in the list with the first.
 */
#include "builders/components/common/MultiChannelOutputModeEnforcerBuilder.h"

#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// clang-format off
[[noreturn]] void throwDifferentOutputModes() {
    QXERR_THROW(((((-2147483647L-1) + 0x3FFA0000L) + 0x2000) + 3L), "((((-2147483647L-1) + 0x3FFA0000L) + 0x2000) + 3L)", [](qxerr::ElaborationBuilder& elaboration) {
        elaboration.addElaboration("kFgenSameOutputModeExpected");
    });
}
// clang-format on

}  // namespace

MultiChannelOutputModeEnforcerBuilder::MultiChannelOutputModeEnforcerBuilder(
    midt::Dependency& parent, const std::vector<std::int32_t>& channelList,
    const std::vector<std::unique_ptr<ChannelFeatureNodes>>& channelNodes)
    : BuilderBase(parent, "Multichannel OutputMode enforcer Builder"), channelList_(channelList) {
    for (const auto& nodes : channelNodes) {
        outputModes_[nodes->channelId] = std::make_unique<midt::CoercedReaderAccessor<OutputMode>>(
            getDependencyEnabled(), nodes->outputMode);
    }
}

OutputMode MultiChannelOutputModeEnforcerBuilder::outputModeOf(std::int32_t channel) const {
    // at() throws for a channel that had no entry in the constructor's channelNodes, so the listed
    // channels must be among those nodes.
    return outputModes_.at(channel)->get();
}

void MultiChannelOutputModeEnforcerBuilder::resolve() {
    // front() needs a non-empty list. A list of one channel passes too, because the loop below
    // starts at index 1.
    if (channelList_.empty())
        return;
    const OutputMode first = outputModeOf(channelList_.front());
    for (std::size_t index = 1; index < channelList_.size(); ++index) {
        if (outputModeOf(channelList_[index]) != first)
            throwDifferentOutputModes();
    }
}

}  // namespace qxVelmarQXFgenPlugin
