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
    // Raises what the attribute's setter hooks would raise of a user's change in the session's present
    // state (a board that generates), and changes nothing.
    virtual void checkUserChange() {}
};

}  // namespace iattr
