/*
 * Applies one rule to two attributes, whether a commit or a check asks. resolve passes both
 * desired values to refuseTriggeredFunction; checkTrial puts the trial value in place of the
 * attribute under check and takes the other from its desired value.
 */
#include "builders/components/stdfunc/StdFuncTriggerModeEnforcerBuilder.h"

#include "builders/utilities/TiedAttribute.h"
#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxVelmarQXFgenPlugin {

StdFuncTriggerModeEnforcerBuilder::StdFuncTriggerModeEnforcerBuilder(
    midt::Dependency& parent, midt::DesiredReaderAttributeRecruiterInterface<TriggerMode>& triggerMode,
    midt::DesiredReaderAttributeRecruiterInterface<OutputMode>& outputMode)
    : BuilderBase(parent, "Standard Function Trigger Mode Enforcer Builder"),
      triggerMode_(getDependencyEnabled(), triggerMode),
      outputMode_(getDependencyEnabled(), outputMode) {}

void StdFuncTriggerModeEnforcerBuilder::refuseTriggeredFunction(TriggerMode triggerMode,
                                                                OutputMode outputMode) const {
    // With kOutputFunc already desired, a trial of any trigger mode but kContinuous throws; with
    // such a mode desired, a trial of kOutputFunc throws as well.
    if (outputMode != OutputMode::kOutputFunc || triggerMode == TriggerMode::kContinuous)
        return;
    const AttributeIdentity trigger = identityOf(triggerMode_.getAttribute());
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
        elaboration.addElaboration("kFgenOnlyContinuousTriggerModeAvailable");
        addAttributeElaboration(elaboration, trigger);
        midt::addUsageValue(elaboration, "kUsageTypeInvalidValue", triggerMode, trigger.id);
        addTiedAttribute(elaboration, identityOf(outputMode_.getAttribute()), outputMode);
    });
}

void StdFuncTriggerModeEnforcerBuilder::resolve() {
    refuseTriggeredFunction(triggerMode_.getDesired(), outputMode_.getDesired());
}

void StdFuncTriggerModeEnforcerBuilder::checkTrial(const AttributeIdentity& attribute, double trial) const {
    // The trial arrives as a double and goes through int to become an enumerator. An attribute
    // that neither accessor reads passes both tests untouched.
    if (reads(triggerMode_, attribute))
        refuseTriggeredFunction(static_cast<TriggerMode>(trialAs<int>(trial)), outputMode_.getDesired());
    if (reads(outputMode_, attribute))
        refuseTriggeredFunction(triggerMode_.getDesired(), static_cast<OutputMode>(trialAs<int>(trial)));
}

}  // namespace qxVelmarQXFgenPlugin
