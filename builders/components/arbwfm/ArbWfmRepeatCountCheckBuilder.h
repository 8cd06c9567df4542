/*
 * Declares a builder with one input and no output, which tests the repeat count both as a resolve
 * step and as a trial check.
 */
#pragma once

#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "frameworks/midt/builders/TrialValueCheck.h"

namespace qxVelmarQXFgenPlugin {

// Refuses a desired arbitrary-waveform repeat count below 1 with 0xBFFA0010 (minimum 1).
class ArbWfmRepeatCountCheckBuilder : public midt::BuilderBase, public TrialValueCheck {
public:
    ArbWfmRepeatCountCheckBuilder(midt::Dependency& parent,
                                  midt::DesiredReaderAttributeRecruiterInterface<int>& repeatCount);
    void resolve() override;
    void checkTrial(const AttributeIdentity& attribute, double trial) const override;

private:
    // Read as desired, since the check concerns what was requested; the accessor also ties the
    // builder to the attribute.
    midt::AttributeDesiredReaderAccessor<int> repeatCount_;
};

}  // namespace qxVelmarQXFgenPlugin
