#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "frameworks/enums/OutputMode.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "frameworks/midt/builders/TrialValueCheck.h"

namespace qxVelmarQXFgenPlugin {

// Refuses, with 0xBFFA2003, a session whose channels do not all use the same output mode (compared as
// numbers, so arbitrary waveform and sequence differ), naming the output mode of the first channel of the
// session's channel list and of the first that differs from it, each with its channel and value. Reads
// the desired output mode of each channel of the list, afresh at each resolution, and writes nothing. A
// check of a trial written on some channels at once refuses as the commit after that write would.
//
// Thread: that of the tree. The channel list and the attributes must outlive the builder.
class MultiChannelOutputModeEnforcerBuilder : public midt::BuilderBase, public TrialValueCheck {
public:
    using OutputModeAttribute = midt::DesiredReaderAttributeRecruiterInterface<OutputMode>;

    // `outputModes` holds each channel number's output mode attribute; a later one of an already present
    // channel replaces the earlier.
    MultiChannelOutputModeEnforcerBuilder(
        midt::Dependency& parent, const std::vector<std::int32_t>& channelList,
        const std::vector<std::pair<std::int32_t, std::reference_wrapper<OutputModeAttribute>>>& outputModes);

    void resolve() override;
    void checkTrialOnEach(std::span<const AttributeIdentity> attributes, double trial) const override;

private:
    using Reader = midt::AttributeDesiredReaderAccessor<OutputMode>;

    template <typename ModeOf>
    void refuseDifferentModes(ModeOf&& modeOf) const;

    const std::vector<std::int32_t>& channelList_;
    std::map<std::int32_t, std::unique_ptr<Reader>> outputModes_;
};

}  // namespace qxVelmarQXFgenPlugin
