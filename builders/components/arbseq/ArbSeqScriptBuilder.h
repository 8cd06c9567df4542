#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frameworks/enums/TriggerMode.h"
#include "frameworks/enums/TriggerType.h"
#include "frameworks/midt/accessors/AttributeCoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin::arbseq {

// Keeps a channel's default arbitrary-sequence script ("scriptContent") up to date: empty while no usable
// sequence is active ("activeArbSeqScriptName" empty), otherwise the producer's text for the sequence's
// steps and the coerced trigger settings. Also an input of the channel's allocate root.
class ScriptBuilder : public midt::BuilderBase {
public:
    template <typename T>
    using Reader = midt::CoercedReaderRecruiterInterface<T>;
    using Numbers = std::vector<std::uint32_t>;

    ScriptBuilder(midt::Dependency& parent, midt::Dependency& allocateRoot,
                  Reader<std::string>& activeArbSeqScriptName,
                  midt::CoercedReaderAttributeRecruiterInterface<TriggerMode>& triggerMode,
                  Reader<TriggerType>& startTriggerType, Reader<std::vector<std::string>>& waveformNames,
                  Reader<Numbers>& loopCounts, Reader<Numbers>& sampleCounts, Reader<Numbers>& markers,
                  midt::CoercedWriterRecruiterInterface<std::string>& scriptContent,
                  Reader<std::string>& markerName, Reader<std::string>& startTriggerName);

    void resolve() override;

private:
    midt::CoercedReaderAccessor<std::string> activeArbSeqScriptName_;
    midt::AttributeCoercedReaderAccessor<TriggerMode> triggerMode_;
    midt::CoercedReaderAccessor<TriggerType> startTriggerType_;
    midt::CoercedReaderAccessor<std::vector<std::string>> waveformNames_;
    midt::CoercedReaderAccessor<Numbers> loopCounts_;
    midt::CoercedReaderAccessor<Numbers> sampleCounts_;
    midt::CoercedReaderAccessor<Numbers> markers_;
    midt::CoercedWriterAccessor<std::string> scriptContent_;
    midt::CoercedReaderAccessor<std::string> markerName_;
    midt::CoercedReaderAccessor<std::string> startTriggerName_;
};

}  // namespace qxVelmarQXFgenPlugin::arbseq
