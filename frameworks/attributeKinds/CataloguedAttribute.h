#pragma once

#include <cstdint>

#include "frameworks/attributeKinds/AttributeContext.h"
#include "frameworks/attributeKinds/CatalogueOperations.h"
#include "frameworks/midt/attributes/DependencyAttribute.h"

namespace qxVelmarQXFgenPlugin::detail {

// An attribute node whose getter is the catalogue's smart-state getter of T and whose setter is the
// catalogue operation `setterOperation`: the common part of the attribute kinds.
template <typename T, atat::Setter<T>* (GettersAndSetters::*setterOperation)()>
class CataloguedAttribute : public midt::DependencyAttribute<T> {
public:
    CataloguedAttribute(AttributeContext& context, std::uint32_t id, const T& defaultValue,
                        atat::Range<T>* range = nullptr)
        : midt::DependencyAttribute<T>(id, context.channelName, *context.registry, defaultValue, range,
                                       (context.catalogue->*CatalogueOperations<T>::smartStateGetter)(),
                                       (context.catalogue->*setterOperation)()) {}
};

}  // namespace qxVelmarQXFgenPlugin::detail
