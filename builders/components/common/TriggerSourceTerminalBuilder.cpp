/*
 * Copies the trigger's desired source terminal into the routing setting in one resolve, blanking
 * it first for each trigger type but the digital edge.
 */
#include "builders/components/common/TriggerSourceTerminalBuilder.h"

namespace qxVelmarQXFgenPlugin {

TriggerSourceTerminalBuilder::TriggerSourceTerminalBuilder(
    midt::Dependency& parent, midt::DesiredReaderAttributeRecruiterInterface<std::string>& source,
    midt::CoercedReaderRecruiterInterface<TriggerType>& type,
    midt::CoercedWriterRecruiterInterface<std::string>& routingSetting)
    : BuilderBase(parent, "TriggerSourceTerminal Builder"),
      source_(getDependencyEnabled(), source),
      type_(getDependencyEnabled(), type),
      routingSetting_(getDependencyEnabled(), routingSetting) {}

void TriggerSourceTerminalBuilder::resolve() {
    std::string source = source_.getDesired();
    if (type_.get() != TriggerType::kDigitalEdge)
        source.clear();
    // Written for every type, so leaving digital edge replaces the terminal set earlier rather
    // than keeping it.
    routingSetting_.set(source);
}

}  // namespace qxVelmarQXFgenPlugin
