#include "builders/components/outputPath/StdFuncWfmTypeBuilder.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// The handle that selects the only frequency list there is.
constexpr std::int32_t kOnlyFrequencyList = -1;

}  // namespace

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
    FrequencyListTable& table = board_.frequencyListEngine().getFrequencyListTable();
    addDependency(getDependencyEnabled(), *table.getDependencyNode());
}

WfmType StdFuncWfmTypeBuilder::frequencyListWaveform() {
    FrequencyListTable& table = board_.frequencyListEngine().getFrequencyListTable();
    if (table.isEmpty())
        return WfmType::kSine;
    std::int32_t handle = freqListHandle_.getDesired();
    if (handle == kOnlyFrequencyList)
        table.getSingleHandle(handle);
    return static_cast<WfmType>(table.find(handle)->second->getWaveform());
}

void StdFuncWfmTypeBuilder::resolve() {
    const WfmType waveform = funcWaveform_.get();
    if (outputMode_.get() != OutputMode::kOutputFreqList) {
        stdFuncWfmType_.set(waveform);
        return;
    }
    stdFuncWfmType_.set(frequencyListWaveform());
}

}  // namespace qxVelmarQXFgenPlugin
