/*
 * Hands the addresses of its two writer members to the start trigger's views at construction, so
 * that a value set on a view can reach the trigger's type and source.
 */
#include "builders/FgenStartTriggerSetupBuilder.h"

namespace qxVelmarQXFgenPlugin {

FgenStartTriggerSetupBuilder::FgenStartTriggerSetupBuilder(
    midt::Dependency& parent, midt::DesiredWriterAttributeRecruiterInterface<TriggerType>& type,
    midt::DesiredWriterAttributeRecruiterInterface<std::string>& source, const StartTriggerAdapters& adapters)
    : BuilderBase(parent, "Fgen Start Trigger Setup Builder"),
      adapters_(adapters),
      typeWriter_(getDependencyEnabled(), type),
      sourceWriter_(getDependencyEnabled(), source) {
    // adapters_ is a copied struct of references, so these calls act on the caller's own views.
    adapters_.triggerSource.setTargetWriter(&sourceWriter_);
    adapters_.triggerSource.setTriggerTypeWriter(&typeWriter_);
    adapters_.startTriggerSource.setTargetWriter(&sourceWriter_);
    adapters_.startTriggerSource.setTriggerTypeWriter(&typeWriter_);
    adapters_.lockstep.type.setTargetWriter(&typeWriter_);
    adapters_.lockstep.source.setTargetWriter(&sourceWriter_);
}

}  // namespace qxVelmarQXFgenPlugin
