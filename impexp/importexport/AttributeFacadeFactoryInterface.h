#pragma once

#include <boost/shared_ptr.hpp>

#include "impexp/importexport/IviAttributeInterface.h"

namespace impexp {

// Makes the facade of one attribute value of a session or of a document.
class AttributeFacadeFactoryInterface {
public:
    virtual ~AttributeFacadeFactoryInterface() = default;
    virtual boost::shared_ptr<IviAttributeBaseInterface> create(const AttributeKey& key) const = 0;
};

}  // namespace impexp
