#pragma once

#include "frameworks/midt/accessors/AttributeCoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "hardware/components/engine/WfmGenerationEngineInterface.h"

namespace qxVelmarQXFgenPlugin {

// Publishes the engine's waveform-memory capabilities as the coerced values of the read-only quantum,
// maximum number, minimum size and maximum size attributes; re-run by every change of the waveform table,
// since the maximum size is the largest free block. Also an input of the channel's allocate root.
class ArbWfmCapabilitiesBuilder : public midt::BuilderBase {
public:
    using Capability = midt::CoercedWriterAttributeRecruiterInterface<int>;

    ArbWfmCapabilitiesBuilder(midt::Dependency& parent, midt::Dependency& allocateRoot, Capability& quantum,
                              Capability& maximumNumber, Capability& minimumSize, Capability& maximumSize,
                              WfmGenerationEngineInterface& engine);
    void resolve() override;

private:
    midt::AttributeCoercedWriterAccessor<int> quantum_;
    midt::AttributeCoercedWriterAccessor<int> maximumNumber_;
    midt::AttributeCoercedWriterAccessor<int> minimumSize_;
    midt::AttributeCoercedWriterAccessor<int> maximumSize_;
    WfmGenerationEngineInterface* const engine_;
};

}  // namespace qxVelmarQXFgenPlugin
