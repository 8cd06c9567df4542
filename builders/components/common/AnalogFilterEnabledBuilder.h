#pragma once

#include "frameworks/midt/accessors/AttributeCoercedWriterAccessor.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin {

// Reports the analog filter state that will be applied (the committed "afeFilterEnable", which the analog
// path builder may have overridden) as the coerced value of the channel's QXFGEN_ATTR_ANALOG_FILTER_ENABLED.
//
// Thread: that of the tree.
class AnalogFilterEnabledBuilder : public midt::BuilderBase {
public:
    AnalogFilterEnabledBuilder(midt::Dependency& parent,
                               midt::CoercedWriterAttributeRecruiterInterface<bool>& filterEnabled,
                               midt::CoercedReaderRecruiterInterface<bool>& afeFilterEnable);

    void resolve() override { filterEnabled_.setCoerced(afeFilterEnable_.get()); }

private:
    midt::AttributeCoercedWriterAccessor<bool> filterEnabled_;
    midt::CoercedReaderAccessor<bool> afeFilterEnable_;
};

}  // namespace qxVelmarQXFgenPlugin
