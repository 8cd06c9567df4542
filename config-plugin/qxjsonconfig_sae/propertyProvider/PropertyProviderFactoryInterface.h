#pragma once

#include <memory>

#include "config-plugin/qxjsonconfig_sae/propertyProvider/CompositePropertyProvider.h"

namespace qxjsonconfig_sae {

// Builds the property provider of an item when the item is created.
class PropertyProviderFactoryInterface {
public:
    virtual ~PropertyProviderFactoryInterface() = default;
    // The providers of the item of that persistent token, owned by the item.
    virtual std::unique_ptr<CompositePropertyProvider> createPropertyProvider(const char* token) = 0;
};

}  // namespace qxjsonconfig_sae
