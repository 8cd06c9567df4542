#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "builders/components/common/ValidateStartBuilderInterface.h"
#include "frameworks/enums/OutputMode.h"
#include "frameworks/midt/accessors/AttributeCoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "hardware/components/engine/WfmGenerationEngineInterface.h"

namespace qxVelmarQXFgenPlugin {

// Finds the sequence that arbitrary-sequence mode plays (the coerced sequence handle, or with -1 the only
// sequence) and, when every step's waveform exists, publishes its steps and the script name for the default
// sequence script and sets the sequence "canStart"; otherwise the outputs keep their defaults (one empty
// step, no script name) and "canStart" is false. validateStart, in sequence mode only, reports a missing,
// ambiguous or unknown sequence (0xBFFA4015, 0xBFFA4017, 0xBFFA200C) or its deleted waveforms (0xBFFA40C0).
class ArbSequenceRequirementsBuilder : public midt::BuilderBase, public ValidateStartBuilderInterface {
public:
    using Numbers = std::vector<std::uint32_t>;
    template <typename T>
    using Writer = midt::CoercedWriterRecruiterInterface<T>;

    ArbSequenceRequirementsBuilder(midt::Dependency& parent, midt::Dependency& allocateRoot,
                                   midt::CoercedReaderAttributeRecruiterInterface<int>& sequenceHandle,
                                   midt::CoercedReaderRecruiterInterface<std::string>& scriptName,
                                   Writer<std::vector<std::string>>& waveformNames,
                                   Writer<Numbers>& loopCounts, Writer<Numbers>& sampleCounts,
                                   Writer<Numbers>& markers, Writer<std::string>& activeArbSeqScriptName,
                                   Writer<bool>& canStart,
                                   midt::CoercedReaderRecruiterInterface<OutputMode>& outputMode,
                                   WfmGenerationEngineInterface& engine);

    void resolve() override;
    void validateStart() override;

private:
    std::int32_t selectedSequence(SequenceTableInterface& sequences) const;
    void publish(const SequenceRecord* sequence);

    midt::AttributeCoercedReaderAccessor<int> sequenceHandle_;
    midt::CoercedReaderAccessor<std::string> scriptName_;
    midt::CoercedWriterAccessor<std::vector<std::string>> waveformNames_;
    midt::CoercedWriterAccessor<Numbers> loopCounts_;
    midt::CoercedWriterAccessor<Numbers> sampleCounts_;
    midt::CoercedWriterAccessor<Numbers> markers_;
    midt::CoercedWriterAccessor<std::string> activeArbSeqScriptName_;
    midt::CoercedWriterAccessor<bool> canStart_;
    midt::CoercedReaderAccessor<OutputMode> outputMode_;
    WfmGenerationEngineInterface* const engine_;
    bool sequenceFound_ = false;
    bool waveformsPresent_ = false;
    std::vector<std::int32_t> missingWaveforms_;
    bool sequenceMode_ = false;
};

}  // namespace qxVelmarQXFgenPlugin
