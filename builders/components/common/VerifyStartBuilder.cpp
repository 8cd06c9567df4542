/*
 * Reduces the channel's output mode and its readiness inputs to one flag that says whether
 * generation can start. resolve writes the flag and canStart picks the inputs that count for the
 * mode, so a missing script does not hold back a mode that has no use for it.
 */
#include "builders/components/common/VerifyStartBuilder.h"

#include "builders/components/common/BuilderWiring.h"

namespace qxVelmarQXFgenPlugin {

VerifyStartBuilder::VerifyStartBuilder(midt::Dependency& parent, midt::Dependency& allocateRoot,
                                       Reader<OutputMode>& outputMode,
                                       Reader<std::string>& selectedScriptName,
                                       Reader<std::string>& selectedScriptContent,
                                       Reader<bool>& scriptCanStart, Reader<bool>& arbSeqCanStart,
                                       midt::CoercedWriterRecruiterInterface<bool>& canStart)
    : BuilderBase(parent, "Verify Start Builder"),
      outputMode_(getDependencyEnabled(), outputMode),
      selectedScriptName_(getDependencyEnabled(), selectedScriptName),
      selectedScriptContent_(getDependencyEnabled(), selectedScriptContent),
      scriptCanStart_(getDependencyEnabled(), scriptCanStart),
      arbSeqCanStart_(getDependencyEnabled(), arbSeqCanStart),
      canStart_(getDependencyEnabled(), canStart) {
    // BuilderBase is given one parent; this adds the allocate root as a second, so the flag is
    // also brought up to date for that tree.
    hangAlsoUnder(*this, allocateRoot);
}

void VerifyStartBuilder::resolve() {
    canStart_.set(canStart());
}

bool VerifyStartBuilder::canStart() {
    switch (outputMode_.get()) {
        case OutputMode::kOutputArb:
            return !selectedScriptContent_.get().empty();
        case OutputMode::kOutputSeq:
            return arbSeqCanStart_.get();
        case OutputMode::kOutputScript:
            // An empty script name settles the answer alone; the script's own flag is read only
            // once a script is selected.
            return !selectedScriptName_.get().empty() && scriptCanStart_.get();
        default:
            return true;
    }
}

}  // namespace qxVelmarQXFgenPlugin
