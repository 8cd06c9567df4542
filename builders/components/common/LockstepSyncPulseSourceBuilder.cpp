/*
 * Copies one of two desired terminal names into a routing setting, with a desired boolean picking
 * the name each time resolve() runs.
 */
#include "builders/components/common/LockstepSyncPulseSourceBuilder.h"

namespace qxVelmarQXFgenPlugin {

LockstepSyncPulseSourceBuilder::LockstepSyncPulseSourceBuilder(
    midt::Dependency& parent, midt::DesiredReaderAttributeRecruiterInterface<std::string>& source,
    midt::DesiredReaderAttributeRecruiterInterface<bool>& selector,
    midt::DesiredReaderAttributeRecruiterInterface<std::string>& alternativeSource,
    midt::CoercedWriterRecruiterInterface<std::string>& sourceTerminal)
    : BuilderBase(parent, "LockstepSyncPulseSourceBuilder Builder"),
      source_(getDependencyEnabled(), source),
      selector_(getDependencyEnabled(), selector),
      alternativeSource_(getDependencyEnabled(), alternativeSource),
      sourceTerminal_(getDependencyEnabled(), sourceTerminal) {}

void LockstepSyncPulseSourceBuilder::resolve() {
    // Only the chosen source is read in a given pass. If it is empty, empty text is written; there
    // is no fallback to the other source.
    sourceTerminal_.set(selector_.getDesired() ? alternativeSource_.getDesired() : source_.getDesired());
}

}  // namespace qxVelmarQXFgenPlugin
