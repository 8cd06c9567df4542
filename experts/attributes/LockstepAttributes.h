#pragma once

#include <memory>
#include <string>
#include <vector>

#include "experts/attributes/AttributeGroup.h"

namespace qxVelmarQXFgenPlugin {

// The attributes that the outside synchronisation library reaches by number: device-wide groups, then one
// script-trigger group per name. Destroyed script-trigger groups first, then the others in reverse.
class LockstepAttributes {
public:
    LockstepAttributes(atat::AttributeRegistry& registry, GettersAndSetters& catalogue,
                       const std::vector<std::string>& scriptTriggerNames, const CatalogueDefaults& defaults);
    virtual ~LockstepAttributes();

    AttributeGroup defaults;
    AttributeGroup common;
    AttributeGroup startTrigger;
    std::vector<std::unique_ptr<AttributeGroup>> scriptTriggers;
};

}  // namespace qxVelmarQXFgenPlugin
