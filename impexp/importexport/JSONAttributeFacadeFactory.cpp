#include "impexp/importexport/JSONAttributeFacadeFactory.h"

#include <boost/make_shared.hpp>

#include "impexp/importexport/ImportExportErrors.h"
#include "impexp/importexport/IviValueTypes.h"
#include "impexp/importexport/JSONAttributeFacade.h"

namespace impexp {

boost::shared_ptr<IviAttributeBaseInterface> JSONAttributeFacadeFactory::create(
    const AttributeKey& key) const {
    boost::shared_ptr<IviAttributeBaseInterface> facade;
    const bool known = visitIviValueType(container_->getType(key), [&]<class T>(std::type_identity<T>) {
        facade = boost::make_shared<JSONAttributeFacade<T>>(*container_, key);
    });
    if (!known)
        detail::throwSoftwareFault("Unknown type when creating attribute facade!",
                                   QXERR_SITE("qxzyl::kErrorSoftwareFault"));
    return facade;
}

}  // namespace impexp
