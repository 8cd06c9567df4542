#pragma once

#include <string>

#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "hardware/components/engine/WfmGenerationEngineInterface.h"

namespace qxVelmarQXFgenPlugin {

// The channel's "scriptName": the script the user asked for, as written, when the script table holds it
// (names compared ignoring case); with none asked for, the only script the user wrote (the driver's own
// scripts of a waveform or a sequence aside); otherwise empty.
// Re-run by every change of the script table.
class DefaultUserSelectScriptBuilder : public midt::BuilderBase {
public:
    DefaultUserSelectScriptBuilder(
        midt::Dependency& parent, midt::Dependency& allocateRoot, WfmGenerationEngineInterface& engine,
        midt::DesiredReaderAttributeRecruiterInterface<std::string>& scriptToGenerate,
        midt::CoercedWriterRecruiterInterface<std::string>& scriptName);
    void resolve() override;

private:
    WfmGenerationEngineInterface* const engine_;
    midt::AttributeDesiredReaderAccessor<std::string> scriptToGenerate_;
    midt::CoercedWriterAccessor<std::string> scriptName_;
};

}  // namespace qxVelmarQXFgenPlugin
