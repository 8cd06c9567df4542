#pragma once

#include "frameworks/enums/OutputMode.h"
#include "frameworks/enums/TriggerMode.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin {

// The oscillator of a standard function runs continuously: in standard-function mode any trigger mode but
// continuous is refused with 0xBFFA0001; other modes pass. Writes nothing.
//
// Thread: that of the tree. Both attributes must outlive the builder.
class StdFuncTriggerModeEnforcerBuilder : public midt::BuilderBase {
public:
    StdFuncTriggerModeEnforcerBuilder(midt::Dependency& parent,
                                      midt::CoercedReaderRecruiterInterface<TriggerMode>& triggerMode,
                                      midt::CoercedReaderRecruiterInterface<OutputMode>& outputMode);

    void resolve() override;

private:
    midt::CoercedReaderAccessor<TriggerMode> triggerMode_;
    midt::CoercedReaderAccessor<OutputMode> outputMode_;
};

}  // namespace qxVelmarQXFgenPlugin
