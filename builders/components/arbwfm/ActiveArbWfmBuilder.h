#pragma once

#include <cstdint>
#include <string>

#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "frameworks/midt/builders/TrialValueCheck.h"
#include "hardware/components/engine/WfmGenerationEngineInterface.h"

namespace qxVelmarQXFgenPlugin {

// Names the waveform that arbitrary-waveform mode plays ("activeWfm"): the one of the desired waveform
// handle, or with handle -1 the only waveform created by handle; empty when there is none or it is
// ambiguous (the generation-selection check before a start reports that). Re-run by every change of the
// waveform table; also an input of the channel's allocate root. A check and a set of the handle refuse one
// that names no waveform of the table, a deleted one's too (0xBFFA829D naming the attribute). The engine is
// not owned.
class ActiveArbWfmBuilder : public midt::BuilderBase, public TrialValueCheck {
public:
    ActiveArbWfmBuilder(midt::Dependency& parent, midt::Dependency& allocateRoot,
                        midt::DesiredReaderAttributeRecruiterInterface<int>& waveformHandle,
                        midt::CoercedWriterRecruiterInterface<std::string>& activeWfm,
                        WfmGenerationEngineInterface& engine);
    void resolve() override;
    void checkNamedTrial(const AttributeIdentity& attribute, double trial) const override;

    // The waveform that a desired waveform handle makes arbitrary-waveform mode play; null when there is
    // none or it is ambiguous.
    static WaveformEntry* activeWaveform(WaveformTableInterface& waveforms, std::int32_t handle);

private:
    midt::AttributeDesiredReaderAccessor<int> waveformHandle_;
    midt::CoercedWriterAccessor<std::string> activeWfm_;
    WfmGenerationEngineInterface* const engine_;
};

}  // namespace qxVelmarQXFgenPlugin
