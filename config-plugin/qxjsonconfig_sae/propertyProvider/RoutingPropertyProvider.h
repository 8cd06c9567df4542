#pragma once

#include <cstdint>

#include "config-plugin/qxjsonconfig/DeviceEntry.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/CompositePropertyProvider.h"

namespace qxjsonconfig_sae {

// What the routing service needs to drive the board: the library that carries its routing adaptor, its
// interface path and its routing device name. Fixed at construction; takes no lock.
class RoutingPropertyProvider : public ReadOnlyPropertyProvider {
public:
    // The entry is read only here; a missing or mistyped "interface_path" fails with the JSON error.
    RoutingPropertyProvider(const char* token, const qxjsonconfig::DeviceEntry& entry,
                            const char* libraryName);

    std::int32_t providesProperty(std::uint32_t tag) override { return children_.providesProperty(tag); }
    void getProperties(const sysapicpp::PropertyBagHandle& bag) override { children_.getProperties(bag); }

private:
    CompositePropertyProvider children_;
};

}  // namespace qxjsonconfig_sae
