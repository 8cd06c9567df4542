#pragma once

#include "config-plugin/qx6634_sae/attributeProvider/HardwareRevisionAttributeProvider.h"
#include "config-plugin/qxjsonconfig/AliasAttributeProvider.h"
#include "config-plugin/qxjsonconfig/DeviceAttributeProviders.h"
#include "config-plugin/qxjsonconfig/FileBackedAttributeProviders.h"
#include "config-plugin/qxjsonconfig/PCIAttributeProvider.h"
#include "config-plugin/qxjsonconfig/UUIDAttributeProvider.h"

namespace qx6634_sae {

// The board family's chain over a device entry, run in this order: alias, simulated and present flags,
// serial number, UUID, PCI and PXI data, debug session, interface path, hardware revision.
class AttributeProvider : public qxjsonconfig::CompositeAttributeProvider {
public:
    // The alias factory must outlive the chain; the PXI query library may be null (no PXI data).
    AttributeProvider(qxjsonconfig::AliasFactoryInterface& aliasFactory, qxqpxi::QPXILibrary* library);

private:
    qxjsonconfig::AliasAttributeProvider alias_;
    qxjsonconfig::IsSimulatedAndIsPresentAttributeProvider isSimulatedAndIsPresent_;
    qxjsonconfig::SerialNumberAttributeProvider serialNumber_;
    qxjsonconfig::UUIDAttributeProvider uuid_;
    qxjsonconfig::PXIAttributeProvider pxi_;
    qxjsonconfig::DebugSessionAttributeProvider debugSession_;
    qxjsonconfig::InterfacePathAttributeProvider interfacePath_;
    HardwareRevisionAttributeProvider hardwareRevision_;
};

}  // namespace qx6634_sae
