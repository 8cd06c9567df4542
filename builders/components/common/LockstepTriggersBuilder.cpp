/*
 * Derives one synchronisation record per trigger, and a single mask byte, from the triggers'
 * desired master handles. The constructor turns two arrays of node pointers into accessor arrays
 * that share an index, and resolve() walks them in one loop. That index is also the trigger's bit
 * in the mask, so both input arrays must list the triggers in the same order.
 */
#include "builders/components/common/LockstepTriggersBuilder.h"

#include <utility>

namespace qxVelmarQXFgenPlugin {
namespace {

// One accessor per node, constructed in list order (the order of the builder's inputs).
template <typename Accessor, typename Node, std::size_t... I>
std::array<Accessor, sizeof...(I)> accessorsOf(midt::DependencyEnabledInterface& builder,
                                               const std::array<Node*, sizeof...(I)>& nodes,
                                               std::index_sequence<I...>) {
    // A braced list is evaluated left to right, which fixes the construction order. Each pointer
    // is dereferenced, so none may be null.
    return {Accessor(builder, *nodes[I])...};
}

}  // namespace

LockstepTriggersBuilder::LockstepTriggersBuilder(
    midt::Dependency& parent, std::uint32_t sessionHandle,
    const std::array<MasterAttribute*, kTriggerCount>& masters,
    const std::array<SyncSettingsNode*, kTriggerCount>& syncSettings,
    midt::CoercedWriterRecruiterInterface<std::uint8_t>& masterTriggerConfig)
    : BuilderBase(parent, "Lockstep Trigger Builder"),
      sessionHandle_(sessionHandle),
      masters_(accessorsOf<midt::AttributeDesiredReaderAccessor<std::uint32_t>>(
          getDependencyEnabled(), masters, std::make_index_sequence<kTriggerCount>())),
      syncSettings_(accessorsOf<midt::CoercedWriterAccessor<qxvelmarkbdtypes::TriggerSyncSettings>>(
          getDependencyEnabled(), syncSettings, std::make_index_sequence<kTriggerCount>())),
      masterTriggerConfig_(getDependencyEnabled(), masterTriggerConfig) {}

void LockstepTriggersBuilder::resolve() {
    std::uint8_t mask = 0;
    for (std::size_t i = 0; i < kTriggerCount; ++i) {
        const std::uint32_t master = masters_[i].getDesired();
        // The meaning of the two values is the board's; they are the same for every trigger.
        syncSettings_[i].set({.flag = master != 0, .value = 0, .value2 = 1});
        // Without the zero test, a session whose handle is 0 would match each trigger that has no
        // master. With handle 7 and masters 7, 0, 7, 9, 0, bits 0 and 2 are set and the mask is 5.
        if (master != 0 && master == sessionHandle_)
            mask |= static_cast<std::uint8_t>(1u << i);
    }
    masterTriggerConfig_.set(mask);
}

}  // namespace qxVelmarQXFgenPlugin
