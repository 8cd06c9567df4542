#include "builders/components/outputPath/MultiChannelOutputModeEnforcerBuilder.h"

#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxVelmarQXFgenPlugin {
namespace {

[[noreturn]] void throwDifferentOutputModes() {
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInvalidOutputMode, [](qxerr::ElaborationBuilder& elaboration) {
        elaboration.addElaboration("kFgenSameOutputModeExpected");
    });
}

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
    return outputModes_.at(channel)->get();
}

void MultiChannelOutputModeEnforcerBuilder::resolve() {
    if (channelList_.empty())
        return;
    const OutputMode first = outputModeOf(channelList_.front());
    for (std::size_t index = 1; index < channelList_.size(); ++index) {
        if (outputModeOf(channelList_[index]) != first)
            throwDifferentOutputModes();
    }
}

}  // namespace qxVelmarQXFgenPlugin
