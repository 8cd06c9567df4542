#pragma once

#include <cstdint>

#include "frameworks/attributeKinds/GenericDefaultAttribute.h"
#include "frameworks/attributeKinds/OnTheFlyAttribute.h"

namespace qxVelmarQXFgenPlugin {

// An on-the-fly attribute whose only legal value is its default; a default enforcer under the expert's
// default root refuses any other value at the next resolve.
template <typename T>
class DefaultAttribute : public GenericDefaultAttribute, public OnTheFlyAttribute<T> {
public:
    DefaultAttribute(AttributeContext& context, std::uint32_t id, const T& defaultValue)
        : OnTheFlyAttribute<T>(context, id, defaultValue) {}
};

}  // namespace qxVelmarQXFgenPlugin
