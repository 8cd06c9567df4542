/*
 * Decides whether a channel's routing setting receives the user's terminal text or an empty
 * string. Both builders hand the work to a LockstepChannelExport member, whose accessors are built
 * on the owning builder's dependency interface. Their resolve() asks it whether the channel is the
 * master and passes the answer to write(); the script-only builder adds the output mode as a
 * second condition.
 */
#include "builders/components/common/EventOutputTerminalBuilder.h"

namespace qxVelmarQXFgenPlugin {

LockstepChannelExport::LockstepChannelExport(
    midt::DependencyEnabledInterface& builder,
    midt::DesiredReaderAttributeRecruiterInterface<std::string>& terminal,
    midt::CoercedWriterRecruiterInterface<std::string>& routingSetting,
    midt::CoercedReaderRecruiterInterface<unsigned int>& instanceId,
    GenerationEngineInterface* lockstepEngine)
    : terminal_(builder, terminal),
      routingSetting_(builder, routingSetting),
      instanceId_(builder, instanceId),
      lockstepEngine_(lockstepEngine) {}

bool LockstepChannelExport::isLockstepChannel() const {
    const unsigned int instance = instanceId_.get();
    // The master id is asked of the engine directly on each call, not read through an accessor, so
    // lockstepEngine_ must be non-null here.
    return instance == lockstepEngine_->getMasterInstanceId();
}

void LockstepChannelExport::write(bool exported) {
    // The desired terminal is read only when exporting, while set() runs either way.
    routingSetting_.set(exported ? terminal_.getDesired() : std::string());
}

EventOutputTerminalBuilder::EventOutputTerminalBuilder(
    midt::Dependency& parent, midt::DesiredReaderAttributeRecruiterInterface<std::string>& terminal,
    midt::CoercedWriterRecruiterInterface<std::string>& routingSetting,
    midt::CoercedReaderRecruiterInterface<unsigned int>& instanceId,
    GenerationEngineInterface* lockstepEngine)
    : BuilderBase(parent, "EventOutputTerminal Builder"),
      export_(getDependencyEnabled(), terminal, routingSetting, instanceId, lockstepEngine) {}

void EventOutputTerminalBuilder::resolve() {
    export_.write(export_.isLockstepChannel());
}

ScriptOnlyMarkerOutputTerminalBuilder::ScriptOnlyMarkerOutputTerminalBuilder(
    midt::Dependency& parent, midt::CoercedReaderRecruiterInterface<OutputMode>& outputMode,
    midt::DesiredReaderAttributeRecruiterInterface<std::string>& terminal,
    midt::CoercedWriterRecruiterInterface<std::string>& routingSetting,
    midt::CoercedReaderRecruiterInterface<unsigned int>& instanceId,
    GenerationEngineInterface* lockstepEngine)
    : BuilderBase(parent, "EventOutputTerminal Builder"),
      outputMode_(getDependencyEnabled(), outputMode),
      export_(getDependencyEnabled(), terminal, routingSetting, instanceId, lockstepEngine) {}

void ScriptOnlyMarkerOutputTerminalBuilder::resolve() {
    // On a channel that is not the master, && stops before the output mode is read. A master in
    // kOutputArb also writes the empty text.
    export_.write(export_.isLockstepChannel() && outputMode_.get() == OutputMode::kOutputScript);
}

}  // namespace qxVelmarQXFgenPlugin
