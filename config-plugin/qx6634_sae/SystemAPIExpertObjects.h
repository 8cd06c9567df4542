#pragma once

#include <string>
#include <vector>

#include "config-plugin/atut/Multiton.h"
#include "config-plugin/qx6634_sae/attributeProvider/AttributeProvider.h"
#include "config-plugin/qx6634_sae/deviceInterface/DeviceFactories.h"
#include "config-plugin/qx6634_sae/deviceInterface/ModelNameAndModelNumberMapper.h"
#include "config-plugin/qxjsonconfig/PXIAliasFactory.h"
#include "config-plugin/qxjsonconfig/SynchronizedConfiguration.h"
#include "config-plugin/qxjsonconfig/afaWrappers/LockableFile.h"
#include "config-plugin/qxjsonconfig/internal/APALDeviceIterator.h"
#include "config-plugin/qxjsonconfig_sae/deviceInterface/pxi/PXICreateNewSimulatedItem.h"
#include "config-plugin/qxjsonconfig_sae/propertyProviderFactory/PXIDevicePropertyProviderFactory.h"
#include "config-plugin/qxjsonconfig_sae/systemAPIExpert/CreationFailure.h"
#include "config-plugin/qxjsonconfig_sae/systemAPIExpert/ExpertCore.h"
#include "config-plugin/qxjsonconfig_sae/systemAPIExpert/ItemFactory.h"
#include "config-plugin/qxqpxi/DynamicQPXILibrary.h"
#include "foundation/qxerr/Status.h"
#include "foundation/sysapicpp/Guid.h"

namespace qx6634_sae {

// The identity of the board family's expert, answered without building it.
struct SystemAPIExpertInfo {
    static constexpr GUID kClassId = {
        0xCB8016E6, 0x8AB5, 0x4EB7, {0x81, 0x3A, 0xEE, 0x06, 0xAC, 0x21, 0x1B, 0xC7}};
    static constexpr char kDisplayName[] = "QX-FGEN 6614/6624/6634";
    static constexpr char kVersion[] = "23.0";
    static constexpr char kName[] = "qxfgen6634";

    // Only inside an exception handler: a failure to build the expert, with its text.
    static HRESULT translateCreationFailure(std::uint32_t localeId, std::string* text) {
        return qxjsonconfig_sae::translateCreationFailure(localeId, text);
    }
};

// The wiring of the board family's expert: the configuration store in <sharedstatedir>/qx-6634, the
// PXI query library (absent is not an error: the items then lack chassis and slot data), the device
// factories with their registries, and the provider and item factories. Built in member order and
// destroyed in reverse. Construction raises when the configuration file or its lock file cannot be
// opened, locked or read, naming the file.
class SystemAPIExpertObjects {
public:
    SystemAPIExpertObjects();
    SystemAPIExpertObjects(const SystemAPIExpertObjects&) = delete;
    SystemAPIExpertObjects& operator=(const SystemAPIExpertObjects&) = delete;

    qxjsonconfig_sae::ExpertWiring wiring();

private:
    qxjsonconfig_sae::ConfigurationServices services();

    std::string configurationDirectory_;
    std::string configurationPath_;
    qxjsonconfig::LockableFile file_;
    std::vector<const char*> interfaceNames_;
    qxjsonconfig::internal::APALDeviceIteratorFactoryForBus<qxjsonconfig::internal::APALDeviceIteratorPCI>
        iterators_;
    qxerr::Status libraryStatus_;
    qxqpxi::DynamicQPXILibrary library_;
    qxjsonconfig::PXIAliasFactory aliases_;
    AttributeProvider attributes_;
    qxjsonconfig::SynchronizedConfiguration configuration_;
    ModelNameAndModelNumberMapper models_;
    qxjsonconfig_sae::PXICreateNewSimulatedItem newItems_;
    HardwareDeviceFactory hardwareDevices_;
    DiagnosticDeviceFactory diagnosticDeviceFactory_;
    atut::Multiton<qxjsonconfig_sae::DiagnosticDeviceFactoryInterface> diagnosticDevices_;
    FirmwareDeviceFactory firmwareDeviceFactory_;
    atut::Multiton<qxjsonconfig_sae::FirmwareDeviceFactoryInterface> firmwareDevices_;
    qxjsonconfig_sae::PXIDevicePropertyProviderFactory providers_;
    qxjsonconfig_sae::ItemFactory items_;
};

}  // namespace qx6634_sae
