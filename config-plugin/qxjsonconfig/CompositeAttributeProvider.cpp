/*
 * Passes one entry through a list of providers in turn, so a later one sees what earlier ones put
 * into it.
 */
#include "config-plugin/qxjsonconfig/CompositeAttributeProvider.h"

namespace qxjsonconfig {

void CompositeAttributeProvider::provide(DeviceIteratorInterface* device, ConfigurationData* configuration,
                                         cJSON* persisted, cJSON* runTime) {
    // An exception from one provider ends the loop, and the later ones do not run.
    for (AttributeProviderInterface* provider : providers_)
        provider->provide(device, configuration, persisted, runTime);
}

void CompositeAttributeProvider::add(AttributeProviderInterface* provider) {
    // Must not be null, since provide calls through it; a provider added twice runs twice.
    providers_.push_back(provider);
}

}  // namespace qxjsonconfig
