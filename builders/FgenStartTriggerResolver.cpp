/*
 * Each resolve reads the start trigger's desired type and source, puts the type through two
 * checks, then stores the pair into the IVI views and each half alone into its lockstep view. Both
 * checks come before the first store, so a type that they refuse leaves all four views untouched.
 */
#include "builders/FgenStartTriggerResolver.h"

#include "attributes/iviFgen/conversion/conversion.h"
#include "attributes/lockstep/conversion/conversion.h"
#include "builders/EnumerationEnforcerBuilder.h"
#include "builders/constants/VelmarDeviceConstants.h"
#include "builders/utilities/ChoiceEntries.h"

namespace qxVelmarQXFgenPlugin {

FgenStartTriggerResolver::FgenStartTriggerResolver(
    midt::Dependency& parent, midt::DesiredReaderAttributeRecruiterInterface<TriggerType>& type,
    midt::DesiredReaderAttributeRecruiterInterface<std::string>& source, const StartTriggerAdapters& adapters)
    : BuilderBase(parent, "Fgen Start Trigger Resolver Builder"),
      adapters_(adapters),
      type_(getDependencyEnabled(), type),
      source_(getDependencyEnabled(), source) {}

void FgenStartTriggerResolver::resolve() {
    const TriggerType type = type_.getDesired();
    checkEnumeration(identityOf(type_), type);
    // A type the boards never take has no presentation to convert to: it is refused as the boards refuse it.
    refuseUnlessAllowed(identityOf(type_), type,
                        deviceConstantValues::boardValues<TriggerType>(attributeId::kStartTriggerType));
    const std::string source = source_.getDesired();
    // Both IVI conversions take the type along with the source, because each IVI view presents the
    // two as one value.
    storeInternally(adapters_.triggerSource, startTriggerToIviTriggerSource(type, source));
    storeInternally(adapters_.startTriggerSource, startTriggerToIviStartTriggerSource(type, source));
    storeInternally(adapters_.lockstep.type, triggerTypeToLockstepTriggerType(type));
    storeInternally(adapters_.lockstep.source, passThroughString(source));
}

}  // namespace qxVelmarQXFgenPlugin
