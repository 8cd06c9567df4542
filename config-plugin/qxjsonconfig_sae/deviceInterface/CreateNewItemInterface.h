#pragma once

#include <cstdint>
#include <set>

#include "foundation/sysapicpp/PropertyBagHandle.h"

struct cJSON;

namespace qxjsonconfig {
class ConfigurationData;
}

namespace qxjsonconfig_sae {

// Checks a creation request of the configuration service and fills the persisted object of the new
// entry. Every tag it uses goes into `accepted`, also when a later check fails.
class CreateNewItemInterface {
public:
    virtual ~CreateNewItemInterface() = default;
    virtual void createNewItem(const sysapicpp::PropertyBagHandle& bag, qxjsonconfig::ConfigurationData& data,
                               std::set<std::uint32_t>& accepted, cJSON* persisted) = 0;
};

}  // namespace qxjsonconfig_sae
