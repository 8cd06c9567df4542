/*
 * Compares the output modes of a session's channels against that of the first channel in the list
 * and throws at the first difference. The commit and the trial check share one comparison,
 * refuseDifferentModes, and differ only in the function they pass for finding a channel's mode.
 * The channel list is held by reference and walked at each call, while the readers are made once,
 * in the constructor.
 */
#include "builders/components/outputPath/MultiChannelOutputModeEnforcerBuilder.h"

#include <algorithm>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "frameworks/midt/builders/UsageValue.h"

namespace qxVelmarQXFgenPlugin {

MultiChannelOutputModeEnforcerBuilder::MultiChannelOutputModeEnforcerBuilder(
    midt::Dependency& parent, const std::vector<std::int32_t>& channelList,
    const std::vector<std::pair<std::int32_t, std::reference_wrapper<OutputModeAttribute>>>& outputModes)
    : BuilderBase(parent, "Multichannel OutputMode enforcer Builder"), channelList_(channelList) {
    for (const auto& [channel, attribute] : outputModes)
        outputModes_[channel] = std::make_unique<Reader>(getDependencyEnabled(), attribute.get());
}

// `modeOf(reader)` is the mode a channel would hold.
template <typename ModeOf>
void MultiChannelOutputModeEnforcerBuilder::refuseDifferentModes(ModeOf&& modeOf) const {
    // An empty list has no front to compare with, and nothing to refuse.
    if (channelList_.empty())
        return;
    // Lookup by at() makes a listed channel that was given no attribute throw std::out_of_range
    // rather than yield a null reader.
    const Reader& first = *outputModes_.at(channelList_.front());
    const OutputMode firstMode = modeOf(first);
    // Starts at 1 because the first channel is the reference, so a single channel always passes.
    // With modes func, func, arb the loop throws at index 2, naming the first and third channels.
    for (std::size_t index = 1; index < channelList_.size(); ++index) {
        const Reader& other = *outputModes_.at(channelList_[index]);
        const OutputMode otherMode = modeOf(other);
        if (otherMode == firstMode)
            continue;
        const AttributeIdentity own = identityOf(first.getAttribute());
        const AttributeIdentity tied = identityOf(other.getAttribute());
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInvalidOutputMode,
                          [&](qxerr::ElaborationBuilder& elaboration) {
                              elaboration.addElaboration("kFgenSameOutputModeExpected");
                              addAttributeElaboration(elaboration, own);
                              midt::addUsageValue(elaboration, "kUsageTypeValue", firstMode, own.id);
                              elaboration.addUsageUInt32("kUsageTypeConflictingAttr", tied.id)
                                  .addUsageString("kUsageTypeChannelName", tied.channelName);
                              midt::addUsageValue(elaboration, "kUsageTypeValue", otherMode, tied.id);
                          });
    }
}

void MultiChannelOutputModeEnforcerBuilder::resolve() {
    refuseDifferentModes([](const Reader& reader) { return reader.getDesired(); });
}

void MultiChannelOutputModeEnforcerBuilder::checkTrialOnEach(std::span<const AttributeIdentity> attributes,
                                                             double trial) const {
    // A trial may cover several channels at once. With two channels at func, trying arb on both
    // passes, while trying it on one alone is refused because the other keeps its desired func.
    const auto tried = [&](const Reader& reader) {
        return std::ranges::any_of(
            attributes, [&](const AttributeIdentity& attribute) { return reads(reader, attribute); });
    };
    refuseDifferentModes([&](const Reader& reader) {
        return tried(reader) ? static_cast<OutputMode>(trialAs<int>(trial)) : reader.getDesired();
    });
}

}  // namespace qxVelmarQXFgenPlugin
