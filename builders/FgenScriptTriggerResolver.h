#pragma once

#include <string>

#include "builders/TriggerAdapters.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin {

// Keeps a script trigger's lockstep views showing its desired type and source, the type first.
//
// Thread: that of the tree.
class FgenScriptTriggerResolver : public midt::BuilderBase {
public:
    FgenScriptTriggerResolver(midt::Dependency& parent,
                              midt::DesiredReaderAttributeRecruiterInterface<TriggerType>& type,
                              midt::DesiredReaderAttributeRecruiterInterface<std::string>& source,
                              const LockstepTriggerAdapters& adapters);

    void resolve() override;

private:
    LockstepTriggerAdapters adapters_;
    midt::AttributeDesiredReaderAccessor<TriggerType> type_;
    midt::AttributeDesiredReaderAccessor<std::string> source_;
};

}  // namespace qxVelmarQXFgenPlugin
