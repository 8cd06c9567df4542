#pragma once

#include "frameworks/iattr/AttributeInfoBaseInterface.h"
#include "frameworks/iattr/DirtyableInterface.h"
#include "frameworks/iattr/ResetableInterface.h"

namespace iattr {

// An attribute of any value type, as the attribute registry holds it.
class AttributeBaseInterface : public AttributeInfoBaseInterface,
                               public DirtyableInterface,
                               public ResetableInterface {
public:
    // Raises what the attribute's setter hooks would raise of a user's write in the session's present state
    // (a board that generates), and changes nothing. `changesTheAttribute`: the write gives the attribute
    // another desired value or makes it the user's; a write of what the user already gave changes nothing.
    virtual void checkUserChange(bool /*changesTheAttribute*/) {}
};

}  // namespace iattr
