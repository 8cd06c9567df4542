#pragma once

#include <cstdint>

#include "frameworks/enums/TriggerType.h"
#include "frameworks/midt/accessors/AttributeCoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin {

// Tells a channel's engine to wait for a start trigger unless the start trigger is immediate: writes the
// engine's "waitForTrigger" 0 for trigger type 101 and 1 for any other.
//
// Thread: that of the tree.
class ImmediateTriggerBuilder : public midt::BuilderBase {
public:
    ImmediateTriggerBuilder(midt::Dependency& parent,
                            midt::CoercedReaderAttributeRecruiterInterface<TriggerType>& startTriggerType,
                            midt::CoercedWriterRecruiterInterface<std::uint8_t>& waitForTrigger);

    void resolve() override;

private:
    midt::AttributeCoercedReaderAccessor<TriggerType> startTriggerType_;
    midt::CoercedWriterAccessor<std::uint8_t> waitForTrigger_;
};

}  // namespace qxVelmarQXFgenPlugin
