/*
 * Wires each policy set to the collaborators and error code that its behaviour needs.
 */
#include "frameworks/attributeKinds/SmartSessionGettersAndSetters.h"

namespace qxVelmarQXFgenPlugin {

// The state machine is passed twice to the on-the-fly policies, first as the state to read and
// then as the transition to run. PolicySet hands the same arguments to each slot, so every policy
// in a set shares them.
SmartSessionGettersAndSetters::SmartSessionGettersAndSetters(amiss::SmartSessionStateTransition& stateMachine,
                                                             OnTheFlyAttributeExpertInterface& onTheFlyExpert)
    : smartStateGetters_(stateMachine),
      smartStateSetters_(kErrorDeviceIsRunning, stateMachine),
      readOnlySetters_(kErrorReadOnly),
      unsupportedGetters_(kErrorUnsupported),
      unsupportedSetters_(kErrorUnsupported),
      onTheFlyGetterInt_(onTheFlyExpert, stateMachine, stateMachine),
      onTheFlySetters_(onTheFlyExpert, static_cast<amiss::SessionStateAccessorInterface&>(stateMachine),
                       static_cast<amiss::SessionStateTransitionInterface&>(stateMachine)) {}

SmartSessionGettersAndSetters::~SmartSessionGettersAndSetters() = default;

}  // namespace qxVelmarQXFgenPlugin
