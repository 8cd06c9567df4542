#pragma once

#include <string>

#include "frameworks/midt/accessors/AttributeCoercedWriterAccessor.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "frameworks/midt/builders/TrialValueCheck.h"
#include "hardware/components/engine/WfmGenerationEngineInterface.h"

namespace qxVelmarQXFgenPlugin {

// Makes a channel's streaming waveform name and handle agree with each other and with the waveform table
// (a name fills in the handle, a handle alone fills in the name; both must denote one waveform, else
// 0xBFFA0010) and publishes the name as the committed "streamingWaveformName". Either on a board without
// streaming raises 0xBFFA0012; one the table lacks raises 0xBFFA829D naming the attribute, and one too short
// to stream 0xBFFA8299 naming it. A check and a set of either value refuse it as these refusals do. Nothing is written on an error. The channel's write
// and allocate roots depend on it; every waveform table change marks it.
class StreamingWaveformNameBuilder : public midt::BuilderBase, public TrialValueCheck {
public:
    StreamingWaveformNameBuilder(midt::Dependency& parent, midt::Dependency& writeWfmRoot,
                                 midt::Dependency& allocateWfmRoot, WfmGenerationEngineInterface& engine,
                                 midt::CoercedReaderRecruiterInterface<bool>& streamingSupported,
                                 midt::CoercedWriterAttributeRecruiterInterface<std::string>& name,
                                 midt::CoercedWriterAttributeRecruiterInterface<int>& handle,
                                 midt::CoercedWriterRecruiterInterface<std::string>& streamingWaveformName);
    void resolve() override;
    void checkNamedTrial(const AttributeIdentity& attribute, double trial) const override;
    void checkNamedTextTrial(const AttributeIdentity& attribute, const std::string& trial) const override;

private:
    template <typename T>
    void requireStreaming(const midt::AttributeCoercedWriterAccessor<T>& given) const;
    void requireStreamable(WaveformTableInterface& waveforms, const AttributeIdentity& attribute,
                           const std::string& name) const;
    std::int32_t handleNamed(WaveformTableInterface& waveforms, const std::string& name,
                             std::int32_t handle) const;

    WfmGenerationEngineInterface* const engine_;
    midt::CoercedReaderAccessor<bool> streamingSupported_;
    midt::AttributeCoercedWriterAccessor<std::string> name_;
    midt::AttributeCoercedWriterAccessor<int> handle_;
    midt::CoercedWriterAccessor<std::string> streamingWaveformName_;
};

}  // namespace qxVelmarQXFgenPlugin
