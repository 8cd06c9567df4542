#pragma once

#include "builders/utilities/RangeChecks.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin {

// Refuses a desired arbitrary-waveform repeat count below 1 with 0xBFFA0010 (minimum 1).
class ArbWfmRepeatCountCheckBuilder : public midt::BuilderBase, public RangeCheckingBuilder {
public:
    ArbWfmRepeatCountCheckBuilder(midt::Dependency& parent,
                                  midt::DesiredReaderAttributeRecruiterInterface<int>& repeatCount);
    void resolve() override;

private:
    midt::AttributeDesiredReaderAccessor<int> repeatCount_;
};

}  // namespace qxVelmarQXFgenPlugin
