#pragma once

#include "frameworks/attributeKinds/CataloguedAttribute.h"

namespace qxVelmarQXFgenPlugin {

// An attribute whose change is applied to the running board at once while the session generates, and
// otherwise sends the session back to configuring. OnTheFlyAttribute<double> also takes a range.
template <typename T>
class OnTheFlyAttribute : public detail::CataloguedAttribute<T, CatalogueOperations<T>::onTheFlySetter> {
public:
    using detail::CataloguedAttribute<T, CatalogueOperations<T>::onTheFlySetter>::CataloguedAttribute;
};

}  // namespace qxVelmarQXFgenPlugin
