/*
 * Assembles the property providers of one PXI board into a single composite. The constructor
 * stores the values shared by the boards it serves; createPropertyProvider then takes one snapshot
 * of the configuration and builds the providers from that entry, the shared services and the
 * stored values. The composite goes to the caller, while the services it refers to stay with their
 * owners.
 */
#include "config-plugin/qxjsonconfig_sae/propertyProviderFactory/PXIDevicePropertyProviderFactory.h"

#include "config-plugin/qxjsonconfig_sae/diagnostics/DiagnosticPropertyProvider.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/ConstantPropertyProvider.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/DebugSessionPropertyProvider.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/EntrySnapshot.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/FirmwarePropertyProvider.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/GeneralPropertyProvider.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/HardCodedPropertyProvider.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/HardwarePropertyProvider.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/ModelInfoPropertyProvider.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/RoutingPropertyProvider.h"

namespace qxjsonconfig_sae {
namespace {

namespace keys = qxjsonconfig::keys;
using qxjsonconfig::kPersisted;
using qxjsonconfig::kRunTime;

}  // namespace

PXIDevicePropertyProviderFactory::PXIDevicePropertyProviderFactory(const PropertyProviderServices& services,
                                                                   std::int32_t entryNumber,
                                                                   const char* expertName,
                                                                   const WiringConstants& wiring,
                                                                   const char* driverPluginName)
    : services_(services),
      entryNumber_(entryNumber),
      expertName_(expertName),
      wiring_(wiring),
      driverPluginName_(driverPluginName) {}

std::unique_ptr<CompositePropertyProvider> PXIDevicePropertyProviderFactory::createPropertyProvider(
    const char* token) {
    // The providers are constructed from one snapshot, so they start from the same state of the
    // entry. The snapshot is a local and ends with this call, so a provider may use the entry
    // reference only during construction.
    const EntrySnapshot snapshot(services_.configuration, token);
    const qxjsonconfig::DeviceEntry& entry = snapshot.entry();
    ModelNameAndModelNumberMapperInterface& mapper = services_.mapper;

    auto providers = std::make_unique<CompositePropertyProvider>();
    providers->emplace<HardCodedPropertyProvider>(entryNumber_, expertName_.c_str());
    providers->emplace<GeneralPropertyProvider>(token, services_.configuration, entry);
    // The lambda captures the mapper itself, not this factory, so the provider depends on the
    // mapper's lifetime and not on the factory's.
    providers->emplace<ModelInfoPropertyProvider<keys::subsystem_id, kPersisted>>(
        entry, [&mapper](std::uint32_t modelNumber) { return mapper.getModelName(modelNumber); });
    providers->emplace<PXIPropertyProvider>(token, services_.configuration, entry, wiring_);
    // The hardware device is created for this provider, which takes ownership; the diagnostic and
    // firmware devices below come by reference from the per-token multitons and are not owned.
    providers->emplace<HardwarePropertyProvider>(
        std::unique_ptr<HardwareDeviceInterface>(services_.hardwareDevices.create(token)));
    providers->emplace<DiagnosticPropertyProvider>(*services_.diagnosticDevices.get(token));
    providers->emplace<FirmwarePropertyProvider>(*services_.firmwareDevices.get(token));
    providers->emplace<DebugSessionPropertyProvider>(token, services_.configuration, services_.file,
                                                     services_.iterators, services_.attributes);
    providers->emplace<RoutingPropertyProvider>(token, entry, driverPluginName_.c_str());
    // Publishes the same run-time interface path that the routing provider gives as
    // RoutingInterfacePath, here under the DevicePath tag.
    providers->emplace<
        ConstantDeviceEntryPropertyProvider<properties::DevicePath, keys::interface_path, kRunTime>>(entry);
    return providers;
}

}  // namespace qxjsonconfig_sae
