/*
 * Builds every attribute group of a session and finds tree nodes among them by channel name and
 * identifier. The initialisers build the groups that exist once, and the constructor body then
 * fills the lists whose length depends on the channels and names. A lookup walks those same
 * groups, so a group added to the set must also be added to findNode or its nodes stay unreachable
 * there.
 */
#include "experts/attributes/VelmarAttributeSet.h"

#include "experts/attributes/AttributeCatalogue.h"

namespace qxVelmarQXFgenPlugin {

// The count parameter is not called channelCount because that is the name of a member group. No
// local can exist before the initialisers run, so each of them makes its own {board, count}.
VelmarAttributeSet::VelmarAttributeSet(atat::AttributeRegistry& registry, GettersAndSetters& catalogue,
                                       std::int32_t count, const std::vector<std::int32_t>& channelNumbers,
                                       const std::vector<std::string>& scriptTriggerNames,
                                       const std::vector<std::string>& markerNames,
                                       const std::vector<std::string>& powerEnableNames,
                                       const AttributeDefaults& board)
    : device(attributeCatalogue::kDeviceRows, registry, catalogue, "", {board, count}),
      referenceClock(attributeCatalogue::kReferenceClockRows, registry, catalogue, "", {board, count}),
      events(attributeCatalogue::kEventRows, registry, catalogue, "", {board, count}),
      startTrigger(attributeCatalogue::kStartTriggerRows, registry, catalogue, "", {board, count}),
      lockstep(registry, catalogue, scriptTriggerNames, {board, count}),
      channelCount(attributeCatalogue::kChannelCountRows, registry, catalogue, "", {board, count}) {
    const CatalogueDefaults defaults{board, count};
    // Both lists grow in the same pass, which keeps them parallel: for channel numbers {0, 1},
    // channels[1] and generation[1] are both registered under "1".
    for (std::int32_t channel : channelNumbers) {
        channels.push_back(std::make_unique<ChannelAttributes>(registry, catalogue, channel, defaults));
        generation.push_back(
            std::make_unique<AttributeGroup>(attributeCatalogue::kGenerationRows, registry, catalogue,
                                             ChannelAttributes::channelNameOf(channel), defaults));
    }
    addNamedGroups(scriptTriggers, attributeCatalogue::kScriptTriggerRows, registry, catalogue,
                   scriptTriggerNames, defaults);
    addNamedGroups(markerEvents, attributeCatalogue::kMarkerEventRows, registry, catalogue, markerNames,
                   defaults);
    addNamedGroups(powerEnables, attributeCatalogue::kPowerEnableRows, registry, catalogue, powerEnableNames,
                   defaults);
}

VelmarAttributeSet::~VelmarAttributeSet() = default;

// Allocates nothing: a set of any attribute looks its node up.
midt::AttributeNodeBase* VelmarAttributeSet::findNode(std::uint32_t id,
                                                      const std::string& channelName) const {
    midt::AttributeNodeBase* found = nullptr;
    const auto lookIn = [&](const AttributeGroup& group) {
        // Several groups share one channel name, so a name match without the identifier leaves
        // found null and the search goes on. Once a node is found, later groups are skipped and
        // the first match stands.
        if (found == nullptr && group.channelName() == channelName)
            found = group.findNode(id);
    };
    for (const AttributeGroup* group : {&device, &referenceClock, &events, &startTrigger, &lockstep.defaults,
                                        &lockstep.common, &lockstep.startTrigger, &channelCount})
        lookIn(*group);
    for (const auto& channel : channels) {
        for (const AttributeGroup* group :
             {&channel->output, &channel->arbWaveform, &channel->arbSequence, &channel->standardFunction,
              &channel->frequencyList, &channel->script})
            lookIn(*group);
    }
    // A script trigger's name occurs in both scriptTriggers and lockstep.scriptTriggers, and the
    // session's own group is searched first.
    for (const GroupList* list :
         {&generation, &scriptTriggers, &markerEvents, &powerEnables, &lockstep.scriptTriggers}) {
        for (const auto& group : *list)
            lookIn(*group);
    }
    return found;
}

// Adds one group per name, in order, all from the same rows. Each group keeps a span over the
// rows, so the table must outlive it.
void VelmarAttributeSet::addNamedGroups(GroupList& groups, std::span<const AttributeRow> rows,
                                        atat::AttributeRegistry& registry, GettersAndSetters& catalogue,
                                        const std::vector<std::string>& names,
                                        const CatalogueDefaults& defaults) {
    for (const std::string& name : names)
        groups.push_back(std::make_unique<AttributeGroup>(rows, registry, catalogue, name, defaults));
}

}  // namespace qxVelmarQXFgenPlugin
