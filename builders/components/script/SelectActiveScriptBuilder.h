#pragma once

#include <string>

#include "frameworks/enums/OutputMode.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin {

// Chooses by output mode the script that generation runs ("selectedScriptName", then
// "selectedScriptContent"): the default waveform or sequence script under its name (no name while the
// content is empty), the user's script by name with empty content, or nothing in the other modes.
class SelectActiveScriptBuilder : public midt::BuilderBase {
public:
    using Text = midt::CoercedReaderRecruiterInterface<std::string>;

    SelectActiveScriptBuilder(midt::Dependency& parent, midt::Dependency& allocateRoot,
                              midt::CoercedReaderRecruiterInterface<OutputMode>& outputMode,
                              Text& arbWfmScriptName, Text& arbWfmScriptContent, Text& arbSeqScriptName,
                              Text& arbSeqScriptContent, Text& channelScriptName,
                              midt::CoercedWriterRecruiterInterface<std::string>& selectedScriptName,
                              midt::CoercedWriterRecruiterInterface<std::string>& selectedScriptContent);
    void resolve() override;

private:
    void select(const std::string& name, const std::string& content);

    midt::CoercedReaderAccessor<OutputMode> outputMode_;
    midt::CoercedReaderAccessor<std::string> arbWfmScriptName_;
    midt::CoercedReaderAccessor<std::string> arbWfmScriptContent_;
    midt::CoercedReaderAccessor<std::string> arbSeqScriptName_;
    midt::CoercedReaderAccessor<std::string> arbSeqScriptContent_;
    midt::CoercedReaderAccessor<std::string> channelScriptName_;
    midt::CoercedWriterAccessor<std::string> selectedScriptName_;
    midt::CoercedWriterAccessor<std::string> selectedScriptContent_;
};

}  // namespace qxVelmarQXFgenPlugin
