#include "frameworks/attributeKinds/SmartStateSetter.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace amiss {

// The state and the hardware-done test are two calls, each under the machine's mutex.
void refuseChangeWhileRunning(SmartSessionStateTransition& transition, std::int32_t errorDeviceIsRunning,
                              std::uint32_t attributeId) {
    if (transition.getState() != kGenerating || transition.isHardwareDone())
        return;
    QXERR_THROW_FORWARDED(errorDeviceIsRunning, qxerr::forwarded::errorDeviceIsRunning,
                          [&](qxerr::ElaborationBuilder& elaboration) {
                              elaboration.addUsageUInt32("kUsageTypeAttributeIdentifier", attributeId);
                          });
}

}  // namespace amiss
