#pragma once

#include <cstdint>
#include <string>

#include "config-plugin/atut/Multiton.h"
#include "config-plugin/qxjsonconfig/AttributeProviderInterface.h"
#include "config-plugin/qxjsonconfig/DeviceIteratorInterface.h"
#include "config-plugin/qxjsonconfig/SynchronizedConfiguration.h"
#include "config-plugin/qxjsonconfig/afaWrappers/LockableFile.h"
#include "config-plugin/qxjsonconfig_sae/deviceInterface/DeviceFactoryInterfaces.h"
#include "config-plugin/qxjsonconfig_sae/deviceInterface/ModelNameAndModelNumberMapperInterface.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/PXIPropertyProvider.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/PropertyProviderFactoryInterface.h"

namespace qxjsonconfig_sae {

// What the expert's wiring hands the provider factory; the references are not owned and must outlive it.
struct PropertyProviderServices {
    qxjsonconfig::SynchronizedConfigurationInterface& configuration;
    ModelNameAndModelNumberMapperInterface& mapper;
    HardwareDeviceFactoryInterface& hardwareDevices;
    atut::Multiton<DiagnosticDeviceFactoryInterface>& diagnosticDevices;
    atut::Multiton<FirmwareDeviceFactoryInterface>& firmwareDevices;
    // Only the debug-session provider uses these three, to write the configuration.
    qxjsonconfig::LockableFile& file;
    qxjsonconfig::DeviceIteratorFactoryInterface& iterators;
    qxjsonconfig::AttributeProviderInterface& attributes;
};

// The provider of every item: the ten providers of a PXI board in a fixed order, over the device entry
// that a snapshot of the configuration holds for the token. Holds only values fixed at construction;
// any thread that creates items may call.
class PXIDevicePropertyProviderFactory : public PropertyProviderFactoryInterface {
public:
    PXIDevicePropertyProviderFactory(const PropertyProviderServices& services, std::int32_t entryNumber,
                                     const char* expertName, const WiringConstants& wiring,
                                     const char* driverPluginName);

    // Fails with 0xBFFA917F for a token not in the configuration and with the JSON error for a missing
    // or mistyped entry member; nothing is then left of the providers made.
    std::unique_ptr<CompositePropertyProvider> createPropertyProvider(const char* token) override;

private:
    PropertyProviderServices services_;
    std::int32_t entryNumber_;
    std::string expertName_;
    WiringConstants wiring_;
    std::string driverPluginName_;
};

}  // namespace qxjsonconfig_sae
