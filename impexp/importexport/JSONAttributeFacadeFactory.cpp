/*
 * Turns a run-time type code into a typed facade: the container reports the code of the key's
 * element, the visitor picks T, and the lambda builds the facade over the same container and key.
 */
#include "impexp/importexport/JSONAttributeFacadeFactory.h"

#include <boost/make_shared.hpp>

#include "foundation/qxerr/ErrorCatalogue.h"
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
    // Without a matching type facade is still null; raising here keeps that null from the caller.
    if (!known)
        detail::throwSoftwareFault("Unknown type when creating attribute facade!",
                                   QXERR_ENTRY_SITE(qxerr::catalogue::kErrorSoftwareFault));
    return facade;
}

}  // namespace impexp
