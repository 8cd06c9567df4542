#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "boardInterface/KernelSettingRecords.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin {

// Turns the Lockstep master of each of the five triggers (start, script triggers 0 to 3), which the
// synchronisation library sets to a session handle or 0, into the trigger's synchronisation record and
// the one-byte mask of the triggers for which this session is the master (bit 0 start, bits 1 to 4 the
// script triggers).
class LockstepTriggersBuilder : public midt::BuilderBase {
public:
    static constexpr std::size_t kTriggerCount = 5;
    using MasterAttribute = midt::DesiredReaderAttributeRecruiterInterface<std::uint32_t>;
    using SyncSettingsNode = midt::CoercedWriterRecruiterInterface<qxvelmarkbdtypes::TriggerSyncSettings>;

    // `sessionHandle` 0 (a session without one) is master of nothing.
    LockstepTriggersBuilder(midt::Dependency& parent, std::uint32_t sessionHandle,
                            const std::array<MasterAttribute*, kTriggerCount>& masters,
                            const std::array<SyncSettingsNode*, kTriggerCount>& syncSettings,
                            midt::CoercedWriterRecruiterInterface<std::uint8_t>& masterTriggerConfig);

    void resolve() override;

private:
    std::uint32_t sessionHandle_;
    std::array<midt::AttributeDesiredReaderAccessor<std::uint32_t>, kTriggerCount> masters_;
    std::array<midt::CoercedWriterAccessor<qxvelmarkbdtypes::TriggerSyncSettings>, kTriggerCount>
        syncSettings_;
    midt::CoercedWriterAccessor<std::uint8_t> masterTriggerConfig_;
};

}  // namespace qxVelmarQXFgenPlugin
