#pragma once

#include <string>

#include "frameworks/enums/TriggerType.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin {

// Routes a trigger's source terminal only while the trigger is a digital edge (type 102); otherwise the
// routing setting is the empty text, so it is never stale.
class TriggerSourceTerminalBuilder : public midt::BuilderBase {
public:
    TriggerSourceTerminalBuilder(midt::Dependency& parent,
                                 midt::DesiredReaderAttributeRecruiterInterface<std::string>& source,
                                 midt::CoercedReaderRecruiterInterface<TriggerType>& type,
                                 midt::CoercedWriterRecruiterInterface<std::string>& routingSetting);

    void resolve() override;

private:
    midt::AttributeDesiredReaderAccessor<std::string> source_;
    midt::CoercedReaderAccessor<TriggerType> type_;
    midt::CoercedWriterAccessor<std::string> routingSetting_;
};

}  // namespace qxVelmarQXFgenPlugin
