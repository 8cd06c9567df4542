/*
 * Builds the three device-wide lockstep groups under the empty channel name, then one group per
 * script trigger under that trigger's name.
 */
#include "experts/attributes/LockstepAttributes.h"

#include "experts/attributes/AttributeCatalogue.h"

namespace qxVelmarQXFgenPlugin {

LockstepAttributes::LockstepAttributes(atat::AttributeRegistry& registry, GettersAndSetters& catalogue,
                                       const std::vector<std::string>& scriptTriggerNames,
                                       const CatalogueDefaults& defaultValues)
    : defaults(attributeCatalogue::kLockstepDefaultRows, registry, catalogue, "", defaultValues),
      common(attributeCatalogue::kLockstepCommonRows, registry, catalogue, "", defaultValues),
      startTrigger(attributeCatalogue::kLockstepStartTriggerRows, registry, catalogue, "", defaultValues) {
    // scriptTriggers[i] belongs to scriptTriggerNames[i], and no names leave the list empty. A
    // group can be neither copied nor moved, so the list holds pointers and can grow while the
    // groups stay in place.
    for (const std::string& name : scriptTriggerNames) {
        scriptTriggers.push_back(std::make_unique<AttributeGroup>(
            attributeCatalogue::kLockstepScriptTriggerRows, registry, catalogue, name, defaultValues));
    }
}

LockstepAttributes::~LockstepAttributes() = default;

}  // namespace qxVelmarQXFgenPlugin
