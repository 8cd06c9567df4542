#pragma once

#include <string>

#include "frameworks/enums/OutputMode.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "hardware/components/engine/GenerationEngineInterface.h"

namespace qxVelmarQXFgenPlugin {

// What both terminal builders below read and write: the user's terminal text, the routing setting, the
// channel's routing-table instance number and the Lockstep engine (borrowed; it must outlive them). The
// channel that is the engine's master instance is the Lockstep channel.
class LockstepChannelExport {
public:
    LockstepChannelExport(midt::DependencyEnabledInterface& builder,
                          midt::DesiredReaderAttributeRecruiterInterface<std::string>& terminal,
                          midt::CoercedWriterRecruiterInterface<std::string>& routingSetting,
                          midt::CoercedReaderRecruiterInterface<unsigned int>& instanceId,
                          GenerationEngineInterface* lockstepEngine);

    bool isLockstepChannel() const;
    // The terminal text when `exported`, else the empty text, so the setting is never stale.
    void write(bool exported);

private:
    midt::AttributeDesiredReaderAccessor<std::string> terminal_;
    midt::CoercedWriterAccessor<std::string> routingSetting_;
    midt::CoercedReaderAccessor<unsigned int> instanceId_;
    GenerationEngineInterface* lockstepEngine_;
};

// Exports an event or marker only from the Lockstep channel; every other channel gets the empty text.
class EventOutputTerminalBuilder : public midt::BuilderBase {
public:
    EventOutputTerminalBuilder(midt::Dependency& parent,
                               midt::DesiredReaderAttributeRecruiterInterface<std::string>& terminal,
                               midt::CoercedWriterRecruiterInterface<std::string>& routingSetting,
                               midt::CoercedReaderRecruiterInterface<unsigned int>& instanceId,
                               GenerationEngineInterface* lockstepEngine);

    void resolve() override;

private:
    LockstepChannelExport export_;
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
    LockstepChannelExport export_;
};

}  // namespace qxVelmarQXFgenPlugin
