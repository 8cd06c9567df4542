#pragma once

#include <string>

#include "builders/TriggerAdapters.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin {

// Lends the start trigger's type and source writers to its views: both IVI views get both writers, the
// lockstep type view the type writer and the lockstep source view the source writer. Resolving does
// nothing.
//
// Thread: that of the tree.
class FgenStartTriggerSetupBuilder : public midt::BuilderBase {
public:
    FgenStartTriggerSetupBuilder(midt::Dependency& parent,
                                 midt::DesiredWriterAttributeRecruiterInterface<TriggerType>& type,
                                 midt::DesiredWriterAttributeRecruiterInterface<std::string>& source,
                                 const StartTriggerAdapters& adapters);

    void resolve() override {}

private:
    StartTriggerAdapters adapters_;
    midt::AttributeDesiredWriterAccessor<TriggerType> typeWriter_;
    midt::AttributeDesiredWriterAccessor<std::string> sourceWriter_;
};

}  // namespace qxVelmarQXFgenPlugin
