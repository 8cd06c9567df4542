#pragma once

#include "frameworks/attributeKinds/CataloguedAttribute.h"

namespace qxVelmarQXFgenPlugin {

// An attribute every user set of which is refused (0xBFFA000D); builders still write its values.
template <typename T>
class ReadOnlyAttribute : public detail::CataloguedAttribute<T, CatalogueOperations<T>::readOnlySetter> {
public:
    using detail::CataloguedAttribute<T, CatalogueOperations<T>::readOnlySetter>::CataloguedAttribute;
};

}  // namespace qxVelmarQXFgenPlugin
