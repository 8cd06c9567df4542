/*
 * Turns the trigger settings, repeat count, active waveform, markers and names into the text of
 * scriptContent. resolve() reads the waveform first, checks the trigger mode, and leaves the
 * formatting to produceScript(), whose result it writes in one step. If a check throws, the
 * previous content is not overwritten.
 */
#include "builders/components/arbwfm/ArbWfmScriptBuilder.h"

#include "builders/components/arbwfm/ArbWfmScriptProducer.h"
#include "builders/components/common/BuilderWiring.h"
#include "builders/components/common/ScriptText.h"
#include "builders/utilities/AttributeErrorInfo.h"

namespace qxVelmarQXFgenPlugin::arbwfm {

ScriptBuilder::ScriptBuilder(midt::Dependency& parent, midt::Dependency& allocateRoot,
                             Desired<TriggerMode>& triggerMode, Desired<TriggerType>& startTriggerType,
                             Desired<std::int32_t>& repeatCount, Reader<std::string>& activeWfm,
                             Reader<std::vector<std::uint32_t>>& markers, Reader<std::string>& scriptName,
                             midt::CoercedWriterRecruiterInterface<std::string>& scriptContent,
                             Reader<std::string>& markerName, Reader<std::string>& startTriggerName)
    : BuilderBase(parent, "ArbWfm Script Builder"),
      triggerMode_(getDependencyEnabled(), triggerMode),
      startTriggerType_(getDependencyEnabled(), startTriggerType),
      repeatCount_(getDependencyEnabled(), repeatCount),
      activeWfm_(getDependencyEnabled(), activeWfm),
      markers_(getDependencyEnabled(), markers),
      scriptName_(getDependencyEnabled(), scriptName),
      scriptContent_(getDependencyEnabled(), scriptContent),
      markerName_(getDependencyEnabled(), markerName),
      startTriggerName_(getDependencyEnabled(), startTriggerName) {
    // Adds a second way to run the builder besides its parent: resolving allocateRoot brings the
    // script up to date too.
    hangAlsoUnder(*this, allocateRoot);
}

void ScriptBuilder::resolve() {
    const std::string waveform = activeWfm_.get();
    // The empty text replaces a script left from an earlier waveform. The trigger mode is not
    // checked on this path.
    if (waveform.empty()) {
        scriptContent_.set("");
        return;
    }
    // Done here because the attribute's identity is at hand; produceScript() receives only the
    // value and can name no attribute.
    scriptText::checkTriggerMode(identityOf(triggerMode_), triggerMode_.getDesired());
    scriptContent_.set(produceScript(scriptName_.get(), triggerMode_.getDesired(),
                                     startTriggerType_.getDesired(), repeatCount_.getDesired(), waveform,
                                     markers_.get(), markerName_.get(), startTriggerName_.get()));
}

}  // namespace qxVelmarQXFgenPlugin::arbwfm
