#pragma once

#include <cstdint>

#include "frameworks/amiss/sessionState/SessionState.h"
#include "frameworks/atat/attributes/Getter.h"
#include "frameworks/attributeKinds/OnTheFlyPolicyBase.h"

namespace qxVelmarQXFgenPlugin {

// A value read live from the board: like the smart-state getter, then, in every state, the on-the-fly
// companion's live value replaces the attribute's value in force. A failed live read leaves it unchanged.
//
// Must not be reached from inside a transition of the same machine.
template <typename T>
class OnTheFlyGetter : public virtual atat::Getter<T>, private OnTheFlyPolicyBase {
public:
    // (onTheFlyExpert, stateAccessor, stateTransition)
    using OnTheFlyPolicyBase::OnTheFlyPolicyBase;

    void beforeGet(iattr::AttributeInterface<T>&) override {}
    void beforeReadCoerced(iattr::AttributeInterface<T>& attribute) override {
        if (stateAccessor_.getState() == amiss::kConfiguring)
            stateTransition_.verify();
        const std::int32_t live = onTheFlyExpert_.readWhileGenerating(attribute.getId(), attribute.getName());
        attribute.setCoerced(static_cast<T>(live));
    }
};

}  // namespace qxVelmarQXFgenPlugin
