#include "builders/components/stdfunc/StdFuncTriggerModeEnforcerBuilder.h"

#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {

StdFuncTriggerModeEnforcerBuilder::StdFuncTriggerModeEnforcerBuilder(
    midt::Dependency& parent, midt::CoercedReaderRecruiterInterface<TriggerMode>& triggerMode,
    midt::CoercedReaderRecruiterInterface<OutputMode>& outputMode)
    : BuilderBase(parent, "Standard Function Trigger Mode Enforcer Builder"),
      triggerMode_(getDependencyEnabled(), triggerMode),
      outputMode_(getDependencyEnabled(), outputMode) {}

// clang-format off
void StdFuncTriggerModeEnforcerBuilder::resolve() {
    if (outputMode_.get() != OutputMode::kOutputFunc || triggerMode_.get() == TriggerMode::kContinuous)
        return;
    QXERR_THROW((((-2147483647L-1) + 0x3FFA0000L) + 0x01), "(((-2147483647L-1) + 0x3FFA0000L) + 0x01)", [](qxerr::ElaborationBuilder& elaboration) {
        elaboration.addElaboration("kFgenOnlyContinuousTriggerModeAvailable");
    });
}
// clang-format on

}  // namespace qxVelmarQXFgenPlugin
