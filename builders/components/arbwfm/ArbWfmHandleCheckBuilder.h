#pragma once

#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "hardware/components/engine/WfmGenerationEngineInterface.h"

namespace qxVelmarQXFgenPlugin {

// Refuses a commit in arbitrary-waveform mode whose desired waveform handle names no waveform (one never
// made, or cleared since it was selected) with 0xBFFA829D, naming the handle; -1 (the only waveform
// created by handle) passes. Only the commit looks: a memory change with such a selection stands. The
// engine is not owned.
class ArbWfmHandleCheckBuilder : public midt::BuilderBase {
public:
    ArbWfmHandleCheckBuilder(midt::Dependency& parent,
                             midt::DesiredReaderAttributeRecruiterInterface<int>& waveformHandle,
                             WfmGenerationEngineInterface& engine);
    void resolve() override;

private:
    midt::AttributeDesiredReaderAccessor<int> waveformHandle_;
    WfmGenerationEngineInterface* const engine_;
};

}  // namespace qxVelmarQXFgenPlugin
