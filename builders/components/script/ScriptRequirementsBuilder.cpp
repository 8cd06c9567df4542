/*
 * Decides whether a channel's script can start and gives the reason when it cannot. resolve looks
 * the coerced name up in the script table, keeps its findings in member fields and publishes the
 * combined flag; validateStart reads those fields later and throws the matching error. The verdict
 * is that of the last resolve, so resolve has to run first: until then scriptMode_ is false and
 * validateStart returns at once.
 */
#include "builders/components/script/ScriptRequirementsBuilder.h"

#include "builders/components/common/BuilderWiring.h"
#include "builders/utilities/ElaborationEntries.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {
ScriptRequirementsBuilder::ScriptRequirementsBuilder(
    midt::Dependency& parent, midt::Dependency& allocateRoot,
    midt::DesiredReaderAttributeRecruiterInterface<std::string>& scriptToGenerate,
    midt::CoercedReaderRecruiterInterface<std::string>& scriptName,
    midt::CoercedReaderRecruiterInterface<OutputMode>& outputMode,
    midt::CoercedWriterRecruiterInterface<bool>& canStart, WfmGenerationEngineInterface& engine)
    : BuilderBase(parent, "Script Requirements Builder"),
      scriptToGenerate_(getDependencyEnabled(), scriptToGenerate),
      scriptName_(getDependencyEnabled(), scriptName),
      outputMode_(getDependencyEnabled(), outputMode),
      canStart_(getDependencyEnabled(), canStart),
      engine_(&engine) {
    hangAlsoUnder(*this, allocateRoot);
    dependOn(*this, *engine.getScriptTable().getDependencyNode());
}

void ScriptRequirementsBuilder::resolve() {
    const std::string name = scriptName_.get();
    ScriptTableInterface& scripts = engine_->getScriptTable();
    scriptFound_ = scripts.containsScript(name);
    // Reset first so that a missing script keeps no verdict from an earlier run. missingWaveforms_
    // may still hold old names in that case, but validateStart throws for the missing script
    // before it reads them.
    waveformsPresent_ = false;
    if (scriptFound_) {
        // The vector is reused from run to run, so names found for an earlier script are dropped
        // before the table receives it.
        missingWaveforms_.clear();
        waveformsPresent_ = scripts.checkWaveformsPresent(name, &missingWaveforms_);
    }
    // Written in every output mode; the mode matters only to validateStart.
    canStart_.set(scriptFound_ && waveformsPresent_);
    scriptMode_ = outputMode_.get() == OutputMode::kOutputScript;
}

void ScriptRequirementsBuilder::validateStart() {
    if (!scriptMode_)
        return;
    if (!scriptFound_) {
        // The name the user asked for: the channel's own name is blank whenever the table lacks it.
        const std::string requested = scriptToGenerate_.getDesired();
        // The choices are read from the table when the error is raised, whereas scriptFound_ dates
        // from the last resolve.
        const std::vector<std::string> names = engine_->getScriptTable().getScriptNames();
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorScriptNotInMem,
                          [&](qxerr::ElaborationBuilder& elaboration) {
                              elaboration.addUsageString("kUsageTypeScriptName", requested);
                              if (names.empty())
                                  elaboration.addComment("No script has been written.");
                              else
                                  appendStringListUsage(elaboration, {"kUsageTypeValidChoices", names});
                          });
    }
    if (waveformsPresent_)
        return;
    const std::string name = scriptName_.get();
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorWaveformInScriptNotInMem,
                      [&](qxerr::ElaborationBuilder& elaboration) {
                          appendStringListUsage(elaboration, {"kUsageTypeWaveformName", missingWaveforms_})
                              .addUsageString("kUsageTypeScriptName", name);
                      });
}

}  // namespace qxVelmarQXFgenPlugin
