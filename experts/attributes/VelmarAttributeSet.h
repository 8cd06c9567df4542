#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "experts/attributes/AttributeDefaults.h"
#include "experts/attributes/AttributeGroup.h"
#include "experts/attributes/ChannelAttributes.h"
#include "experts/attributes/LockstepAttributes.h"

namespace qxVelmarQXFgenPlugin {

// Every attribute of a driver session, owned here and registered in the session's registry: the
// device-wide groups, the lockstep groups, the channel count, then per channel (in channel-list order) its
// attribute groups and its generation group, then one group per script-trigger, marker-event and
// power-enable name. Nothing is added or removed after construction.
//
// Destroyed in the reverse order of construction (the per-channel and per-name groups last, each list front
// to back); every attribute leaves the registry as it is destroyed, so the registry holds exactly the
// attributes that exist. A construction failure (a duplicate registration, exhausted memory) destroys what
// was built the same way and propagates.
//
// Thread: that of the session's construction and destruction, and of its attribute calls; no lock.
class VelmarAttributeSet {
public:
    VelmarAttributeSet(atat::AttributeRegistry& registry, GettersAndSetters& catalogue,
                       std::int32_t channelCount, const std::vector<std::int32_t>& channelNumbers,
                       const std::vector<std::string>& scriptTriggerNames,
                       const std::vector<std::string>& markerNames,
                       const std::vector<std::string>& powerEnableNames, const AttributeDefaults& defaults);
    VelmarAttributeSet(const VelmarAttributeSet&) = delete;
    VelmarAttributeSet& operator=(const VelmarAttributeSet&) = delete;
    ~VelmarAttributeSet();

    using GroupList = std::vector<std::unique_ptr<AttributeGroup>>;

    // The tree node of attribute `id` on `channelName` ("" for a device-wide one); null when none has it.
    midt::AttributeNodeBase* findNode(std::uint32_t id, const std::string& channelName) const;

    std::vector<std::unique_ptr<ChannelAttributes>> channels;
    GroupList generation;  // parallel to channels
    GroupList scriptTriggers;
    GroupList markerEvents;
    GroupList powerEnables;
    AttributeGroup device;
    AttributeGroup referenceClock;
    AttributeGroup events;
    AttributeGroup startTrigger;
    LockstepAttributes lockstep;
    AttributeGroup channelCount;

private:
    void addNamedGroups(GroupList& groups, std::span<const AttributeRow> rows,
                        atat::AttributeRegistry& registry, GettersAndSetters& catalogue,
                        const std::vector<std::string>& names, const CatalogueDefaults& defaults);
};

}  // namespace qxVelmarQXFgenPlugin
