/*
 * Each resolve stores the script trigger's desired type and source, converted, into the two
 * lockstep views, and refuses a type outside its enumeration before either view changes.
 */
#include "builders/FgenScriptTriggerResolver.h"

#include "attributes/iviFgen/conversion/conversion.h"
#include "attributes/lockstep/conversion/conversion.h"
#include "builders/EnumerationEnforcerBuilder.h"

namespace qxVelmarQXFgenPlugin {

FgenScriptTriggerResolver::FgenScriptTriggerResolver(
    midt::Dependency& parent, midt::DesiredReaderAttributeRecruiterInterface<TriggerType>& type,
    midt::DesiredReaderAttributeRecruiterInterface<std::string>& source,
    const LockstepTriggerAdapters& adapters)
    : BuilderBase(parent, "Fgen Script Trigger Resolver Builder"),
      adapters_(adapters),
      type_(getDependencyEnabled(), type),
      source_(getDependencyEnabled(), source) {}

void FgenScriptTriggerResolver::resolve() {
    checkEnumeration(identityOf(type_), type_.getDesired());
    storeInternally(adapters_.type, triggerTypeToLockstepTriggerType(type_.getDesired()));
    // Reached only once the type has been converted and stored, so a refused type leaves the
    // source view as it was.
    storeInternally(adapters_.source, passThroughString(source_.getDesired()));
}

}  // namespace qxVelmarQXFgenPlugin
