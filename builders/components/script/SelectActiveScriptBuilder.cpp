/*
 * Routes one of three script sources to the selected name and content nodes according to the
 * output mode. The waveform and sequence sources go through select, which ties the name to the
 * content, while the other modes write the nodes directly. Each path sets both nodes, so nothing
 * of a former mode stays behind.
 */
#include "builders/components/script/SelectActiveScriptBuilder.h"

#include "builders/components/common/BuilderWiring.h"

namespace qxVelmarQXFgenPlugin {

SelectActiveScriptBuilder::SelectActiveScriptBuilder(
    midt::Dependency& parent, midt::Dependency& allocateRoot,
    midt::CoercedReaderRecruiterInterface<OutputMode>& outputMode, Text& arbWfmScriptName,
    Text& arbWfmScriptContent, Text& arbSeqScriptName, Text& arbSeqScriptContent, Text& channelScriptName,
    midt::CoercedWriterRecruiterInterface<std::string>& selectedScriptName,
    midt::CoercedWriterRecruiterInterface<std::string>& selectedScriptContent)
    : BuilderBase(parent, "Select ActiveScript Builder"),
      outputMode_(getDependencyEnabled(), outputMode),
      arbWfmScriptName_(getDependencyEnabled(), arbWfmScriptName),
      arbWfmScriptContent_(getDependencyEnabled(), arbWfmScriptContent),
      arbSeqScriptName_(getDependencyEnabled(), arbSeqScriptName),
      arbSeqScriptContent_(getDependencyEnabled(), arbSeqScriptContent),
      channelScriptName_(getDependencyEnabled(), channelScriptName),
      selectedScriptName_(getDependencyEnabled(), selectedScriptName),
      selectedScriptContent_(getDependencyEnabled(), selectedScriptContent) {
    hangAlsoUnder(*this, allocateRoot);
}

void SelectActiveScriptBuilder::resolve() {
    switch (outputMode_.get()) {
        case OutputMode::kOutputSeq:
            return select(arbSeqScriptName_.get(), arbSeqScriptContent_.get());
        case OutputMode::kOutputArb:
            return select(arbWfmScriptName_.get(), arbWfmScriptContent_.get());
        case OutputMode::kOutputScript:
            // select is not used here: given the empty content, it would blank the channel's
            // script name as well.
            selectedScriptName_.set(channelScriptName_.get());
            selectedScriptContent_.set("");
            return;
        default:
            selectedScriptName_.set("");
            selectedScriptContent_.set("");
    }
}

void SelectActiveScriptBuilder::select(const std::string& name, const std::string& content) {
    // A default script named s with empty content becomes two empty strings, so in the waveform
    // and sequence modes a selected name implies that there is text to go with it.
    selectedScriptName_.set(content.empty() ? "" : name);
    selectedScriptContent_.set(content);
}

}  // namespace qxVelmarQXFgenPlugin
