#pragma once

#include <string>

#include "frameworks/enums/OutputMode.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin {

// Condenses a channel's readiness into the committed "canStart": arbitrary waveform needs a selected script
// content, arbitrary sequence copies the sequence "canStart", script mode needs a script name and copies the
// script "canStart"; every other mode can start. Also an input of the channel's allocate root.
class VerifyStartBuilder : public midt::BuilderBase {
public:
    template <typename T>
    using Reader = midt::CoercedReaderRecruiterInterface<T>;

    VerifyStartBuilder(midt::Dependency& parent, midt::Dependency& allocateRoot,
                       Reader<OutputMode>& outputMode, Reader<std::string>& selectedScriptName,
                       Reader<std::string>& selectedScriptContent, Reader<bool>& scriptCanStart,
                       Reader<bool>& arbSeqCanStart, midt::CoercedWriterRecruiterInterface<bool>& canStart);
    void resolve() override;

private:
    bool canStart();

    midt::CoercedReaderAccessor<OutputMode> outputMode_;
    midt::CoercedReaderAccessor<std::string> selectedScriptName_;
    midt::CoercedReaderAccessor<std::string> selectedScriptContent_;
    midt::CoercedReaderAccessor<bool> scriptCanStart_;
    midt::CoercedReaderAccessor<bool> arbSeqCanStart_;
    midt::CoercedWriterAccessor<bool> canStart_;
};

}  // namespace qxVelmarQXFgenPlugin
