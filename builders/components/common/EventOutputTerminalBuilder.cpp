#include "builders/components/common/EventOutputTerminalBuilder.h"

namespace qxVelmarQXFgenPlugin {
namespace {

bool isLockstepChannel(const midt::CoercedReaderAccessor<unsigned int>& instanceId,
                       GenerationEngineInterface& lockstepEngine) {
    const unsigned int instance = instanceId.get();
    return instance == lockstepEngine.getMasterInstanceId();
}

}  // namespace

EventOutputTerminalBuilder::EventOutputTerminalBuilder(
    midt::Dependency& parent, midt::DesiredReaderAttributeRecruiterInterface<std::string>& terminal,
    midt::CoercedWriterRecruiterInterface<std::string>& routingSetting,
    midt::CoercedReaderRecruiterInterface<unsigned int>& instanceId,
    GenerationEngineInterface* lockstepEngine)
    : BuilderBase(parent, "EventOutputTerminal Builder"),
      terminal_(getDependencyEnabled(), terminal),
      routingSetting_(getDependencyEnabled(), routingSetting),
      instanceId_(getDependencyEnabled(), instanceId),
      lockstepEngine_(lockstepEngine) {}

void EventOutputTerminalBuilder::resolve() {
    routingSetting_.set(isLockstepChannel(instanceId_, *lockstepEngine_) ? terminal_.getDesired()
                                                                         : std::string());
}

ScriptOnlyMarkerOutputTerminalBuilder::ScriptOnlyMarkerOutputTerminalBuilder(
    midt::Dependency& parent, midt::CoercedReaderRecruiterInterface<OutputMode>& outputMode,
    midt::DesiredReaderAttributeRecruiterInterface<std::string>& terminal,
    midt::CoercedWriterRecruiterInterface<std::string>& routingSetting,
    midt::CoercedReaderRecruiterInterface<unsigned int>& instanceId,
    GenerationEngineInterface* lockstepEngine)
    : BuilderBase(parent, "EventOutputTerminal Builder"),
      outputMode_(getDependencyEnabled(), outputMode),
      terminal_(getDependencyEnabled(), terminal),
      routingSetting_(getDependencyEnabled(), routingSetting),
      instanceId_(getDependencyEnabled(), instanceId),
      lockstepEngine_(lockstepEngine) {}

void ScriptOnlyMarkerOutputTerminalBuilder::resolve() {
    const bool exported =
        isLockstepChannel(instanceId_, *lockstepEngine_) && outputMode_.get() == OutputMode::kOutputScript;
    routingSetting_.set(exported ? terminal_.getDesired() : std::string());
}

}  // namespace qxVelmarQXFgenPlugin
