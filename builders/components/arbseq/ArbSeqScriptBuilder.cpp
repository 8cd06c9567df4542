/*
 * Each resolve turns the active arbitrary sequence into script text: it gathers the name, trigger
 * settings and per-step vectors from its readers, passes them to produceScript and writes the
 * result to the script content. An empty script name cuts this short with empty content.
 */
#include "builders/components/arbseq/ArbSeqScriptBuilder.h"

#include "builders/components/arbseq/ArbSeqScriptProducer.h"
#include "builders/components/common/BuilderWiring.h"
#include "builders/components/common/ScriptText.h"
#include "builders/utilities/AttributeErrorInfo.h"

namespace qxVelmarQXFgenPlugin::arbseq {
namespace {

// The same bits, so a stored 0xFFFFFFFF marker location is the producer's -1.
std::vector<std::int32_t> asSigned(const std::vector<std::uint32_t>& values) {
    // Converts element by element, so length and order are kept and entry i still belongs to step
    // i. Counts up to 2147483647 keep their value.
    return std::vector<std::int32_t>(values.begin(), values.end());
}

}  // namespace

ScriptBuilder::ScriptBuilder(midt::Dependency& parent, midt::Dependency& allocateRoot,
                             Reader<std::string>& activeArbSeqScriptName,
                             midt::CoercedReaderAttributeRecruiterInterface<TriggerMode>& triggerMode,
                             Reader<TriggerType>& startTriggerType,
                             Reader<std::vector<std::string>>& waveformNames, Reader<Numbers>& loopCounts,
                             Reader<Numbers>& sampleCounts, Reader<Numbers>& markers,
                             midt::CoercedWriterRecruiterInterface<std::string>& scriptContent,
                             Reader<std::string>& markerName, Reader<std::string>& startTriggerName)
    : BuilderBase(parent, "Arbitrary Sequence Mode Script Builder"),
      activeArbSeqScriptName_(getDependencyEnabled(), activeArbSeqScriptName),
      triggerMode_(getDependencyEnabled(), triggerMode),
      startTriggerType_(getDependencyEnabled(), startTriggerType),
      waveformNames_(getDependencyEnabled(), waveformNames),
      loopCounts_(getDependencyEnabled(), loopCounts),
      sampleCounts_(getDependencyEnabled(), sampleCounts),
      markers_(getDependencyEnabled(), markers),
      scriptContent_(getDependencyEnabled(), scriptContent),
      markerName_(getDependencyEnabled(), markerName),
      startTriggerName_(getDependencyEnabled(), startTriggerName) {
    hangAlsoUnder(*this, allocateRoot);
}

void ScriptBuilder::resolve() {
    const std::string scriptName = activeArbSeqScriptName_.get();
    // Returns before the other inputs are read, so an unknown trigger mode or a short step vector
    // raises nothing while no sequence is active. Storing the empty text replaces the script of a
    // sequence that was active before.
    if (scriptName.empty()) {
        scriptContent_.set("");
        return;
    }
    // This check is given the attribute's identity, which produceScript does not receive; the
    // error raised there carries only a comment.
    scriptText::checkTriggerMode(identityOf(triggerMode_), triggerMode_.getCoerced());
    // The text is complete before set is called, so an exception from the producer leaves the
    // script content unwritten.
    scriptContent_.set(produceScript(scriptName, triggerMode_.getCoerced(), startTriggerType_.get(),
                                     waveformNames_.get(), loopCounts_.get(), asSigned(sampleCounts_.get()),
                                     asSigned(markers_.get()), markerName_.get(), startTriggerName_.get()));
}

}  // namespace qxVelmarQXFgenPlugin::arbseq
