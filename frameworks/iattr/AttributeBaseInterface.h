#pragma once

#include "frameworks/iattr/AttributeInfoBaseInterface.h"
#include "frameworks/iattr/DirtyableInterface.h"
#include "frameworks/iattr/ResetableInterface.h"

namespace iattr {

// An attribute of any value type, as the attribute registry holds it.
class AttributeBaseInterface : public AttributeInfoBaseInterface,
                               public DirtyableInterface,
                               public ResetableInterface {};

}  // namespace iattr
