/*
 * Stores the references that OnTheFlyGetter and OnTheFlySetter share; both derive from it
 * privately and inherit its constructor, so the argument order here is the order for every
 * on-the-fly policy.
 */
#pragma once

#include "frameworks/amiss/sessionState/SessionStateAccessorInterface.h"
#include "frameworks/amiss/sessionState/SessionStateTransitionInterface.h"
#include "frameworks/attributeKinds/OnTheFlyAttributeExpertInterface.h"

namespace qxVelmarQXFgenPlugin {

// What the on-the-fly getter and setter are wired to; none of it is owned.
class OnTheFlyPolicyBase {
public:
    OnTheFlyPolicyBase(OnTheFlyAttributeExpertInterface& onTheFlyExpert,
                       amiss::SessionStateAccessorInterface& stateAccessor,
                       amiss::SessionStateTransitionInterface& stateTransition)
        : onTheFlyExpert_(onTheFlyExpert), stateAccessor_(stateAccessor), stateTransition_(stateTransition) {}

protected:
    OnTheFlyAttributeExpertInterface& onTheFlyExpert_;
    // Asked afresh in each hook, since the state may differ between calls.
    amiss::SessionStateAccessorInterface& stateAccessor_;
    // The getter calls verify() on it, the setter unverify().
    amiss::SessionStateTransitionInterface& stateTransition_;
};

}  // namespace qxVelmarQXFgenPlugin
