#pragma once

#include "frameworks/enums/OutputMode.h"
#include "frameworks/enums/TriggerMode.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "frameworks/midt/builders/TrialValueCheck.h"

namespace qxVelmarQXFgenPlugin {

// The oscillator of a standard function runs continuously: in standard-function mode any trigger mode but
// continuous is refused with 0xBFFA0010, naming the trigger mode and the output mode it is tied to; other
// modes pass. A check of either attribute refuses as the commit would. Writes nothing.
//
// Thread: that of the tree. Both attributes must outlive the builder.
class StdFuncTriggerModeEnforcerBuilder : public midt::BuilderBase, public TrialValueCheck {
public:
    StdFuncTriggerModeEnforcerBuilder(
        midt::Dependency& parent, midt::DesiredReaderAttributeRecruiterInterface<TriggerMode>& triggerMode,
        midt::DesiredReaderAttributeRecruiterInterface<OutputMode>& outputMode);

    void resolve() override;
    void checkTrial(const AttributeIdentity& attribute, double trial) const override;

private:
    void refuseTriggeredFunction(TriggerMode triggerMode, OutputMode outputMode) const;

    midt::AttributeDesiredReaderAccessor<TriggerMode> triggerMode_;
    midt::AttributeDesiredReaderAccessor<OutputMode> outputMode_;
};

}  // namespace qxVelmarQXFgenPlugin
