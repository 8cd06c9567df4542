#pragma once

#include <cstdint>
#include <string>

#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "hardware/components/engine/WfmGenerationEngineInterface.h"

namespace qxVelmarQXFgenPlugin {

// Names the waveform that arbitrary-waveform mode plays ("activeWfm"): the one of the desired waveform
// handle, or with handle -1 the only waveform created by handle; empty when there is none or it is
// ambiguous (the generation-selection check before a start reports that). Re-run by every change of the
// waveform table; also an input of the channel's allocate root. The engine is not owned.
class ActiveArbWfmBuilder : public midt::BuilderBase {
public:
    ActiveArbWfmBuilder(midt::Dependency& parent, midt::Dependency& allocateRoot,
                        midt::DesiredReaderAttributeRecruiterInterface<int>& waveformHandle,
                        midt::CoercedWriterRecruiterInterface<std::string>& activeWfm,
                        WfmGenerationEngineInterface& engine);
    void resolve() override;

    // The waveform that a desired waveform handle makes arbitrary-waveform mode play; null when there is
    // none or it is ambiguous.
    static WaveformEntry* activeWaveform(WaveformTableInterface& waveforms, std::int32_t handle);

private:
    midt::AttributeDesiredReaderAccessor<int> waveformHandle_;
    midt::CoercedWriterAccessor<std::string> activeWfm_;
    WfmGenerationEngineInterface* const engine_;
};

}  // namespace qxVelmarQXFgenPlugin
