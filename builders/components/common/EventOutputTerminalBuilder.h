#pragma once

#include <string>

#include "frameworks/enums/OutputMode.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "hardware/components/engine/GenerationEngineInterface.h"

namespace qxVelmarQXFgenPlugin {

// Exports an event or marker only from the Lockstep channel: the channel whose routing-table instance
// number is the master instance of the Lockstep engine gets the user's terminal text, every other
// channel the empty text. The engine is borrowed and must outlive the builder.
class EventOutputTerminalBuilder : public midt::BuilderBase {
public:
    EventOutputTerminalBuilder(midt::Dependency& parent,
                               midt::DesiredReaderAttributeRecruiterInterface<std::string>& terminal,
                               midt::CoercedWriterRecruiterInterface<std::string>& routingSetting,
                               midt::CoercedReaderRecruiterInterface<unsigned int>& instanceId,
                               GenerationEngineInterface* lockstepEngine);

    void resolve() override;

private:
    midt::AttributeDesiredReaderAccessor<std::string> terminal_;
    midt::CoercedWriterAccessor<std::string> routingSetting_;
    midt::CoercedReaderAccessor<unsigned int> instanceId_;
    GenerationEngineInterface* lockstepEngine_;
};

// As EventOutputTerminalBuilder, for markers 1 to 3, which export only while the Lockstep channel
// generates in script mode (102).
class ScriptOnlyMarkerOutputTerminalBuilder : public midt::BuilderBase {
public:
    ScriptOnlyMarkerOutputTerminalBuilder(
        midt::Dependency& parent, midt::CoercedReaderRecruiterInterface<OutputMode>& outputMode,
        midt::DesiredReaderAttributeRecruiterInterface<std::string>& terminal,
        midt::CoercedWriterRecruiterInterface<std::string>& routingSetting,
        midt::CoercedReaderRecruiterInterface<unsigned int>& instanceId,
        GenerationEngineInterface* lockstepEngine);

    void resolve() override;

private:
    midt::CoercedReaderAccessor<OutputMode> outputMode_;
    midt::AttributeDesiredReaderAccessor<std::string> terminal_;
    midt::CoercedWriterAccessor<std::string> routingSetting_;
    midt::CoercedReaderAccessor<unsigned int> instanceId_;
    GenerationEngineInterface* lockstepEngine_;
};

}  // namespace qxVelmarQXFgenPlugin
