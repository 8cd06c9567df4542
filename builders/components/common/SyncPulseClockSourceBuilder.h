#pragma once

#include <string>

#include "frameworks/midt/accessors/AttributeCoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin {

// Checks the sync-pulse clock source that the synchronisation library asks for: no clock ("None") or
// the PXI backplane clock ("PXI_Clk"), in any letter case. Writes the source unchanged, then whether it
// is no clock; refuses anything else with 0xBFFA9126.
class SyncPulseClockSourceBuilder : public midt::BuilderBase {
public:
    SyncPulseClockSourceBuilder(midt::Dependency& parent,
                                midt::CoercedWriterAttributeRecruiterInterface<bool>& noClockFlag,
                                midt::CoercedWriterAttributeRecruiterInterface<std::string>& clockSource);

    void resolve() override;

private:
    midt::AttributeCoercedWriterAccessor<bool> noClockFlag_;
    midt::AttributeCoercedWriterAccessor<std::string> clockSource_;
};

}  // namespace qxVelmarQXFgenPlugin
