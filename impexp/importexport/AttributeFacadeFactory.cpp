/*
 * Reads the attribute's type code from the engine and builds the AttributeFacade whose template
 * argument matches it.
 */
#include "impexp/importexport/AttributeFacadeFactory.h"

#include <boost/make_shared.hpp>

#include "impexp/importexport/AttributeFacade.h"
#include "impexp/importexport/IviValueTypes.h"

namespace impexp {

boost::shared_ptr<IviAttributeBaseInterface> AttributeFacadeFactory::create(const AttributeKey& key) const {
    ViInt32 type = 0;
    wrapper_->GetAttributeType(key.id, &type, false);
    boost::shared_ptr<IviAttributeBaseInterface> facade;
    visitIviValueType(type, [&]<class T>(std::type_identity<T>) {
        // The facade's constructor checks attribute and channel, so create can raise its errors.
        facade = boost::make_shared<AttributeFacade<T>>(*wrapper_, *reader_, key);
    });
    return facade;
}

}  // namespace impexp
