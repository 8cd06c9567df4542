#pragma once

#include <string>

#include "builders/TriggerAdapters.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin {

// Keeps the start trigger's four views showing its desired type and source. The views are set in order:
// IVI trigger source, IVI start trigger source, lockstep type, lockstep source; a conversion that refuses
// the type stops there, so the views before it show the new values and the ones after keep theirs.
//
// Thread: that of the tree.
class FgenStartTriggerResolver : public midt::BuilderBase {
public:
    FgenStartTriggerResolver(midt::Dependency& parent,
                             midt::DesiredReaderAttributeRecruiterInterface<TriggerType>& type,
                             midt::DesiredReaderAttributeRecruiterInterface<std::string>& source,
                             const StartTriggerAdapters& adapters);

    void resolve() override;

private:
    StartTriggerAdapters adapters_;
    midt::AttributeDesiredReaderAccessor<TriggerType> type_;
    midt::AttributeDesiredReaderAccessor<std::string> source_;
};

}  // namespace qxVelmarQXFgenPlugin
