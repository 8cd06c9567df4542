#pragma once

#include "frameworks/iattr/AttributeInterface.h"

namespace atat {

// Runs around an attribute's user set and reset. A before-hook that raises leaves the attribute untouched;
// an after-hook that raises makes the attribute undo the change, and then hears of the undo (`afterUndo`),
// so that what the hook derived from the refused value can follow the attribute back. One policy object may
// serve many attributes.
template <typename T>
class Setter {
public:
    virtual ~Setter() = default;
    virtual void beforeUserSet(iattr::AttributeInterface<T>& attribute) = 0;
    virtual void beforeReset(iattr::AttributeInterface<T>& attribute) = 0;
    virtual void afterUserSet(iattr::AttributeInterface<T>& attribute) = 0;
    virtual void afterReset(iattr::AttributeInterface<T>& attribute) = 0;
    // The attribute holds its previous values again. What it raises is dropped: the refusal is reported.
    virtual void afterUndo(iattr::AttributeInterface<T>&) {}
    // Raises what the user-set hooks would raise of a user's write of the attribute from the session's
    // state, without changing anything: what a Check answers for them. `changesTheAttribute`: the write
    // gives another desired value or authorship (else the attribute stays dirty only if it was).
    virtual void checkUserChange(iattr::AttributeInterface<T>&, bool /*changesTheAttribute*/) {}
};

}  // namespace atat
