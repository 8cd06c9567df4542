#pragma once

#include <string>
#include <vector>

#include "builders/components/common/ValidateStartBuilderInterface.h"
#include "frameworks/enums/OutputMode.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "hardware/components/engine/WfmGenerationEngineInterface.h"

namespace qxVelmarQXFgenPlugin {

// The channel's script "canStart": its script exists and so does every waveform it generates.
// validateStart, in script mode only, reports a missing script (0xBFFA90BD, naming the script the user
// asked for, with the names of all scripts) or its missing waveforms (0xBFFA9140). Re-run by every change
// of the script table.
class ScriptRequirementsBuilder : public ValidateStartBuilderInterface, public midt::BuilderBase {
public:
    ScriptRequirementsBuilder(midt::Dependency& parent, midt::Dependency& allocateRoot,
                              midt::DesiredReaderAttributeRecruiterInterface<std::string>& scriptToGenerate,
                              midt::CoercedReaderRecruiterInterface<std::string>& scriptName,
                              midt::CoercedReaderRecruiterInterface<OutputMode>& outputMode,
                              midt::CoercedWriterRecruiterInterface<bool>& canStart,
                              WfmGenerationEngineInterface& engine);

    void resolve() override;
    void validateStart() override;

private:
    midt::AttributeDesiredReaderAccessor<std::string> scriptToGenerate_;
    midt::CoercedReaderAccessor<std::string> scriptName_;
    midt::CoercedReaderAccessor<OutputMode> outputMode_;
    midt::CoercedWriterAccessor<bool> canStart_;
    WfmGenerationEngineInterface* const engine_;
    bool scriptFound_ = false;
    bool waveformsPresent_ = false;
    std::vector<std::string> missingWaveforms_;
    bool scriptMode_ = false;
};

}  // namespace qxVelmarQXFgenPlugin
