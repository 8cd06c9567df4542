#pragma once

#include "frameworks/attributeKinds/CataloguedAttribute.h"

namespace qxVelmarQXFgenPlugin {

// An attribute the user may change unless the board is generating and not done (0xBFFA2001); a change sends
// the session back to configuring. StandardAttribute<double> also takes a range for coercion.
template <typename T>
class StandardAttribute : public detail::CataloguedAttribute<T, CatalogueOperations<T>::smartStateSetter> {
public:
    using detail::CataloguedAttribute<T, CatalogueOperations<T>::smartStateSetter>::CataloguedAttribute;
};

}  // namespace qxVelmarQXFgenPlugin
