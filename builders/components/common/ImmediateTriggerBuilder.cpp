/*
 * Derives a channel's wait flag from the coerced start trigger type, read again each time
 * resolve() runs.
 */
#include "builders/components/common/ImmediateTriggerBuilder.h"

namespace qxVelmarQXFgenPlugin {

ImmediateTriggerBuilder::ImmediateTriggerBuilder(
    midt::Dependency& parent, midt::CoercedReaderAttributeRecruiterInterface<TriggerType>& startTriggerType,
    midt::CoercedWriterRecruiterInterface<std::uint8_t>& waitForTrigger)
    : BuilderBase(parent, "Immediate Trigger Builder"),
      startTriggerType_(getDependencyEnabled(), startTriggerType),
      waitForTrigger_(getDependencyEnabled(), waitForTrigger) {}

void ImmediateTriggerBuilder::resolve() {
    // The test is against kNone alone, so a trigger type added to the enum later gives 1.
    waitForTrigger_.set(startTriggerType_.getCoerced() == TriggerType::kNone ? 0 : 1);
}

}  // namespace qxVelmarQXFgenPlugin
