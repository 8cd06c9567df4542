#pragma once

#include "frameworks/atat/attributes/AttributeRegistry.h"
#include "frameworks/attributeKinds/GettersAndSetters.h"

namespace qxVelmarQXFgenPlugin {

// What every attribute-kind constructor needs besides its identifier and default: owned by the attribute
// group that builds the attributes; the kinds do not keep it.
struct AttributeContext {
    atat::AttributeRegistry* registry;  // the session's registry, into which each attribute registers
    GettersAndSetters* catalogue;       // source of the shared getter and setter policies
    const char* channelName;            // the channel or repeated-capability name; null for device-wide
};

}  // namespace qxVelmarQXFgenPlugin
