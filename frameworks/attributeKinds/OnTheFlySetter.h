#pragma once

#include "frameworks/amiss/sessionState/SessionState.h"
#include "frameworks/atat/attributes/Setter.h"
#include "frameworks/attributeKinds/OnTheFlyPolicyBase.h"

namespace qxVelmarQXFgenPlugin {

// After a real change (the attribute is dirty), applies it to the running board at once while the session
// generates, and otherwise sends the session back to configuring. Runs as an after-hook, so a refusal of
// the companion or a failed step down undoes the change before it is raised; after the undo of a refused
// change while generating, the companion restores what the change had reached. No hardware-done test: a
// change while generating is always offered to the companion.
//
// Must not be reached from inside a transition of the same machine.
template <typename T>
class OnTheFlySetter : public virtual atat::Setter<T>, private OnTheFlyPolicyBase {
public:
    // (onTheFlyExpert, stateAccessor, stateTransition)
    using OnTheFlyPolicyBase::OnTheFlyPolicyBase;

    void beforeUserSet(iattr::AttributeInterface<T>&) override {}
    void beforeReset(iattr::AttributeInterface<T>&) override {}
    void afterUserSet(iattr::AttributeInterface<T>& attribute) override { applyChange(attribute); }
    void afterReset(iattr::AttributeInterface<T>& attribute) override { applyChange(attribute); }
    void afterUndo(iattr::AttributeInterface<T>& attribute) override {
        if (stateAccessor_.getState() == amiss::kGenerating)
            onTheFlyExpert_.restoreWhileGenerating(attribute.getId(), attribute.getName());
    }
    // A write that leaves the attribute clean is no change, and the board is not asked.
    void checkUserChange(iattr::AttributeInterface<T>& attribute, bool changesTheAttribute) override {
        if ((changesTheAttribute || attribute.isDirty()) && stateAccessor_.getState() == amiss::kGenerating)
            onTheFlyExpert_.checkWhileGenerating(attribute.getId(), attribute.getName());
    }

private:
    void applyChange(iattr::AttributeInterface<T>& attribute) {
        if (!attribute.isDirty())
            return;
        if (stateAccessor_.getState() == amiss::kGenerating)
            onTheFlyExpert_.applyWhileGenerating(attribute.getId(), attribute.getName());
        else
            stateTransition_.unverify();
    }
};

}  // namespace qxVelmarQXFgenPlugin
