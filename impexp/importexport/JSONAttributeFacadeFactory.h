#pragma once

#include <boost/noncopyable.hpp>

#include "impexp/importexport/AttributeFacadeFactoryInterface.h"
#include "impexp/importexport/JSONAttributeContainerInterface.h"

namespace impexp {

// Makes the document facade of a key by the type code its container element was added with. The
// container is not owned and must outlive the factory and its facades.
class JSONAttributeFacadeFactory : public AttributeFacadeFactoryInterface, private boost::noncopyable {
public:
    explicit JSONAttributeFacadeFactory(JSONAttributeContainerInterface& container)
        : container_(&container) {}

    // Raises the container's 0xBFFA000C for a key it does not hold, 0xBFFA9178 for a type code outside
    // the seven.
    boost::shared_ptr<IviAttributeBaseInterface> create(const AttributeKey& key) const override;

private:
    JSONAttributeContainerInterface* container_;
};

}  // namespace impexp
