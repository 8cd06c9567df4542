#include "builders/components/stdfunc/StdFuncTriggerModeEnforcerBuilder.h"

#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxVelmarQXFgenPlugin {

StdFuncTriggerModeEnforcerBuilder::StdFuncTriggerModeEnforcerBuilder(
    midt::Dependency& parent, midt::CoercedReaderRecruiterInterface<TriggerMode>& triggerMode,
    midt::CoercedReaderRecruiterInterface<OutputMode>& outputMode)
    : BuilderBase(parent, "Standard Function Trigger Mode Enforcer Builder"),
      triggerMode_(getDependencyEnabled(), triggerMode),
      outputMode_(getDependencyEnabled(), outputMode) {}

void StdFuncTriggerModeEnforcerBuilder::resolve() {
    if (outputMode_.get() != OutputMode::kOutputFunc || triggerMode_.get() == TriggerMode::kContinuous)
        return;
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INSTRUMENT_STATUS, [](qxerr::ElaborationBuilder& elaboration) {
        elaboration.addElaboration("kFgenOnlyContinuousTriggerModeAvailable");
    });
}

}  // namespace qxVelmarQXFgenPlugin
