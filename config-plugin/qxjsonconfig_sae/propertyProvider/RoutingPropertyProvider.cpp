/*
 * Publishes three fixed values about a board under the routing tags, each through a constant child
 * provider made in the constructor, so later property calls are answered by the children alone.
 */
#include "config-plugin/qxjsonconfig_sae/propertyProvider/RoutingPropertyProvider.h"

#include "config-plugin/qxjsonconfig_sae/propertyProvider/ConstantPropertyProvider.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/ItemName.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/Properties.h"

namespace qxjsonconfig_sae {

RoutingPropertyProvider::RoutingPropertyProvider(const char* token, const qxjsonconfig::DeviceEntry& entry,
                                                 const char* libraryName) {
    using namespace properties;
    children_.emplace<ConstantPropertyProvider<RoutingLibrary>>(libraryName);
    children_.emplace<ConstantDeviceEntryPropertyProvider<
        RoutingInterfacePath, qxjsonconfig::keys::interface_path, qxjsonconfig::kRunTime>>(entry);
    // Built from the token alone, so nothing in the entry affects this name.
    children_.emplace<ConstantPropertyProvider<RoutingDeviceName>>(itemNameFromToken(token));
}

}  // namespace qxjsonconfig_sae
