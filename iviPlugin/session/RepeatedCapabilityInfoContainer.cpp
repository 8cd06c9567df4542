/*
 * Registers the session's four name tables with the IVI engine, takes them out again, and tells
 * which table an attribute belongs to. The constructor and destructor share removeFromEngine,
 * which undoes the first entries of the array in reverse, so array order is also registration
 * order. A lookup goes through findForAttribute, which answers from its map or lets askEngine
 * match the engine's capability name against the same array. The map is mutable and filled by a
 * const method, so even lookups need the session's lock.
 */
#include "iviPlugin/session/RepeatedCapabilityInfoContainer.h"

#include <cstring>

#include "foundation/constants/RepeatedCapabilityNames.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "miivi/attributes/AttributeAccess.h"

namespace qxVelmarQXFgenPlugin {

RepeatedCapabilityInfoContainer::RepeatedCapabilityInfoContainer(miivi::IviWrapperInterface& ivi,
                                                                 const qxslid::iRepCapInfo& channels,
                                                                 const qxslid::iRepCapInfo& scriptTriggers,
                                                                 const qxslid::iRepCapInfo& markerEvents,
                                                                 const qxslid::iRepCapInfo& powerEnable)
    : ivi_(ivi),
      repeatedCapabilities_{{{"Channel", &channels},
                             {kScriptTriggerRepeatedCapabilityName, &scriptTriggers},
                             {kMarkerRepeatedCapabilityName, &markerEvents},
                             {kPowerEnableRepeatedCapabilityName, &powerEnable}}} {
    // Counts the entries already registered, and is thus also the index of the one being tried. If
    // the table at index 2 fails, built is 2 and the handler removes indexes 1 and 0; if the
    // channel table fails, built is still 0 and nothing is removed.
    std::size_t built = 0;
    try {
        ivi_.BuildChannelTable(channels.allNames(), VI_FALSE, VI_NULL, false);
        for (built = 1; built < repeatedCapabilities_.size(); ++built) {
            const RepeatedCapability& capability = repeatedCapabilities_[built];
            ivi_.BuildRepCapTable(capability.name, capability.table->allNames(), false);
        }
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the tables have
        // to be taken out here.
        removeFromEngine(built);
        throw;
    }
}

RepeatedCapabilityInfoContainer::~RepeatedCapabilityInfoContainer() {
    removeFromEngine(repeatedCapabilities_.size());
}

void RepeatedCapabilityInfoContainer::removeFromEngine(std::size_t count) noexcept {
    // The status is left unread: the engine session may already be gone, and the remaining tables are still
    // taken out.
    while (count > 0)
        ivi_.RemoveRepCapTable(repeatedCapabilities_[--count].name, true);
}

const qxslid::iRepCapInfo* RepeatedCapabilityInfoContainer::findForAttribute(ViAttr attributeId) const {
    const auto known = tableByAttribute_.find(attributeId);
    if (known != tableByAttribute_.end())
        return known->second;
    const qxslid::iRepCapInfo* table = askEngine(attributeId);
    // A null answer is kept too, so an attribute that is not repeated costs one question as well.
    // When askEngine throws, nothing is stored and the next call asks again.
    tableByAttribute_.emplace(attributeId, table);
    return table;
}

const qxslid::iRepCapInfo* RepeatedCapabilityInfoContainer::askEngine(ViAttr attributeId) const {
    IviAttrFlags flags = 0;
    miivi::namingRefusedAttribute(ivi_, VI_NULL, attributeId,
                                  [&] { return ivi_.GetAttributeFlags(attributeId, &flags, false); });
    // This test comes before the name is asked for: an attribute without the flag yields null
    // rather than the error below.
    if ((flags & IVI_VAL_MULTI_CHANNEL) == 0)
        return nullptr;
    ViConstString name = nullptr;
    ivi_.GetAttributeRepCapName(attributeId, &name, false);
    for (const RepeatedCapability& capability : repeatedCapabilities_) {
        // strcmp must not be given null, so a missing name matches no entry and ends in the throw
        // after the loop.
        if (name && std::strcmp(name, capability.name) == 0)
            return capability.table;
    }
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault);
}

}  // namespace qxVelmarQXFgenPlugin
