/*
 * Settles the waveform type of the standard-function chain and publishes it on one writer node.
 * The rule sits in a free function that works on plain values and a table, while the builder's
 * resolve only gathers those values from its accessors and passes the answer on.
 */
#include "builders/components/outputPath/StdFuncWfmTypeBuilder.h"

namespace qxVelmarQXFgenPlugin {

WfmType stdFuncWaveformOf(OutputMode mode, WfmType functionWaveform, std::int32_t handle,
                          FrequencyListTable& table) {
    if (mode != OutputMode::kOutputFreqList)
        return functionWaveform;
    // A null entry stands for no selection, so the pointer has to be tested before getWaveform is
    // called.
    const std::shared_ptr<FrequencyListEntry> list = table.selected(handle);
    return list ? static_cast<WfmType>(list->getWaveform()) : WfmType::kSine;
}

StdFuncWfmTypeBuilder::StdFuncWfmTypeBuilder(
    midt::Dependency& parent, midt::DesiredReaderAttributeRecruiterInterface<int>& freqListHandle,
    midt::CoercedReaderRecruiterInterface<WfmType>& funcWaveform,
    midt::CoercedReaderRecruiterInterface<OutputMode>& outputMode,
    midt::CoercedWriterRecruiterInterface<WfmType>& stdFuncWfmType, OutputPathBoardInterface& board)
    : BuilderBase(parent, "Standard Function Waveform Type Builder"),
      freqListHandle_(getDependencyEnabled(), freqListHandle),
      funcWaveform_(getDependencyEnabled(), funcWaveform),
      outputMode_(getDependencyEnabled(), outputMode),
      stdFuncWfmType_(getDependencyEnabled(), stdFuncWfmType),
      board_(board) {
    // The accessors cover only the nodes they read. Without this link, a list created or cleared
    // under an unchanged handle would leave the old type in place.
    FrequencyListTable& table = board_.frequencyListEngine().getFrequencyListTable();
    addDependency(getDependencyEnabled(), *table.getDependencyNode());
}

void StdFuncWfmTypeBuilder::resolve() {
    const OutputMode mode = outputMode_.get();
    const WfmType functionWaveform = funcWaveform_.get();
    // Outside frequency-list mode the handle is not read.
    const std::int32_t handle = mode == OutputMode::kOutputFreqList ? freqListHandle_.getDesired() : 0;
    // The 0 passed outside frequency-list mode never reaches the table, because stdFuncWaveformOf
    // returns before the lookup.
    stdFuncWfmType_.set(stdFuncWaveformOf(mode, functionWaveform, handle,
                                          board_.frequencyListEngine().getFrequencyListTable()));
}

}  // namespace qxVelmarQXFgenPlugin
