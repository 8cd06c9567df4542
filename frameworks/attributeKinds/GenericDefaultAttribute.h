#pragma once

namespace qxVelmarQXFgenPlugin {

// Marks an attribute whose value must stay its default; the expert puts such attributes under a default
// enforcer.
class GenericDefaultAttribute {
public:
    virtual ~GenericDefaultAttribute();
};

}  // namespace qxVelmarQXFgenPlugin
