/*
 * Asks the factory for an alias only when a device is given and the persisted object has none, so
 * an alias once stored is kept and an absent board gets no new one.
 */
#include "config-plugin/qxjsonconfig/AliasAttributeProvider.h"

#include "config-plugin/qxjsonconfig/Keys.h"
#include "config-plugin/qxjsonlh/Json.h"

namespace qxjsonconfig {

void AliasAttributeProvider::provide(DeviceIteratorInterface* device, ConfigurationData* configuration,
                                     cJSON* persisted, cJSON*) {
    if (device && !qxjsonlh::findObjectItem(persisted, keys::alias))
        qxjsonlh::addItemToObject(persisted, keys::alias,
                                  qxjsonlh::createString(factory_.makeAlias(device, *configuration)));
}

}  // namespace qxjsonconfig
