#pragma once

#include <cstdint>

#include "builders/components/outputPath/OutputPathBoardInterface.h"
#include "frameworks/enums/OutputMode.h"
#include "frameworks/enums/WfmType.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin {

// The waveform type of the standard-function chain in `mode`: `functionWaveform`, except in frequency-list
// mode, where it is the waveform of the list `handle` selects (the only one when the handle is -1), a sine
// when it selects none.
WfmType stdFuncWaveformOf(OutputMode mode, WfmType functionWaveform, std::int32_t handle,
                          FrequencyListTable& table);

// The waveform type of the standard-function chain: the waveform attribute, except in frequency-list mode,
// where it is the waveform of the selected frequency list (the only one when the handle is -1, a sine when
// the handle selects none). Creating or clearing a frequency list marks the builder through the table's
// dependency node; outside frequency-list mode the handle is not read.
//
// Thread: that of the tree. The board, whose frequency-list table the builder depends on, must outlive it.
class StdFuncWfmTypeBuilder : public midt::BuilderBase {
public:
    StdFuncWfmTypeBuilder(midt::Dependency& parent,
                          midt::DesiredReaderAttributeRecruiterInterface<int>& freqListHandle,
                          midt::CoercedReaderRecruiterInterface<WfmType>& funcWaveform,
                          midt::CoercedReaderRecruiterInterface<OutputMode>& outputMode,
                          midt::CoercedWriterRecruiterInterface<WfmType>& stdFuncWfmType,
                          OutputPathBoardInterface& board);

    void resolve() override;

private:
    midt::AttributeDesiredReaderAccessor<int> freqListHandle_;
    midt::CoercedReaderAccessor<WfmType> funcWaveform_;
    midt::CoercedReaderAccessor<OutputMode> outputMode_;
    midt::CoercedWriterAccessor<WfmType> stdFuncWfmType_;
    OutputPathBoardInterface& board_;
};

}  // namespace qxVelmarQXFgenPlugin
