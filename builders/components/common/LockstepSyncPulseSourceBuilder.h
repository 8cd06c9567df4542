#pragma once

#include <string>

#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin {

// Chooses the terminal from which the Lockstep channel takes its sync pulse: the alternative source when
// the selector is set, else the source; written unchecked into the channel's routing setting.
class LockstepSyncPulseSourceBuilder : public midt::BuilderBase {
public:
    LockstepSyncPulseSourceBuilder(
        midt::Dependency& parent, midt::DesiredReaderAttributeRecruiterInterface<std::string>& source,
        midt::DesiredReaderAttributeRecruiterInterface<bool>& selector,
        midt::DesiredReaderAttributeRecruiterInterface<std::string>& alternativeSource,
        midt::CoercedWriterRecruiterInterface<std::string>& sourceTerminal);

    void resolve() override;

private:
    midt::AttributeDesiredReaderAccessor<std::string> source_;
    midt::AttributeDesiredReaderAccessor<bool> selector_;
    midt::AttributeDesiredReaderAccessor<std::string> alternativeSource_;
    midt::CoercedWriterAccessor<std::string> sourceTerminal_;
};

}  // namespace qxVelmarQXFgenPlugin
