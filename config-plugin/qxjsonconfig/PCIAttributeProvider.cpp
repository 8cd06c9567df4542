/*
 * Copies a board's PCI identity, bus location and link widths into its JSON entry, and for PXI
 * boards the chassis and slot as well. Identity, chassis and slot go to the persisted object, bus
 * location and link widths to the run-time object. The PXI provider runs the PCI step first and
 * then settles chassis and slot, using a query session opened once in its constructor. A null
 * device means the board is absent, and each step has its own fallback for that.
 */
#include "config-plugin/qxjsonconfig/PCIAttributeProvider.h"

#include <exception>

#include "config-plugin/qxjsonconfig/DeviceIteratorInterface.h"
#include "config-plugin/qxjsonconfig/Keys.h"
#include "config-plugin/qxjsonconfig/PXILocation.h"
#include "config-plugin/qxjsonlh/Json.h"

namespace qxjsonconfig {
namespace {

// Starts from 0, so a property that the call leaves unwritten reads as 0.
std::uint32_t busProperty(DeviceIteratorInterface& device, const char* name) {
    std::uint32_t value = 0;
    device.getBusPropertyUInt32(name, value);
    return value;
}

std::int32_t linkWidth(DeviceIteratorInterface& device, const char* name) {
    return qxjsonlh::convertNumber<std::int32_t>(busProperty(device, name));
}

// A missing member gives -1, the same value PXILocation uses for unknown.
std::int32_t storedNumber(const cJSON* persisted, const char* key) {
    const cJSON* member = qxjsonlh::findObjectItem(persisted, key);
    return member ? qxjsonlh::getValue<int>(member) : -1;
}

}  // namespace

void PCIAttributeProvider::provide(DeviceIteratorInterface* device, ConfigurationData*, cJSON* persisted,
                                   cJSON* runTime) {
    provideIdentity(device, persisted);
    provideLocation(device, runTime);
}

void PCIAttributeProvider::provideIdentity(DeviceIteratorInterface* device, cJSON* persisted) {
    // Tests that the members exist, not their values, so a stored pair is kept even when it is 0.
    // If just one is stored, both are written again: device_id alone with no board ends as 0 and
    // 0.
    if (qxjsonlh::findObjectItem(persisted, keys::device_id) &&
        qxjsonlh::findObjectItem(persisted, keys::subsystem_id))
        return;
    qxjsonlh::setObjectItem(persisted, keys::device_id, device ? busProperty(*device, "pciDeviceID") : 0u);
    qxjsonlh::setObjectItem(persisted, keys::subsystem_id,
                            device ? busProperty(*device, "pciSubsystemID") : 0u);
}

void PCIAttributeProvider::provideLocation(DeviceIteratorInterface* device, cJSON* runTime) {
    if (!device) {
        qxjsonlh::setObjectItem(runTime, keys::pci_bus, 0u);
        qxjsonlh::setObjectItem(runTime, keys::pci_device, 0u);
        qxjsonlh::setObjectItem(runTime, keys::pci_function, 0u);
        qxjsonlh::setObjectItem(runTime, keys::pci_link_width, -1);
        qxjsonlh::setObjectItem(runTime, keys::pci_max_link_width, -1);
        return;
    }
    // Everything is read from the device before the first write, so an exception from a read
    // leaves runTime without a half-written location.
    const qxqpxi::PCIAddress address = readPCIAddress(*device);
    const std::int32_t width = linkWidth(*device, "pcieLinkWidth");
    const std::int32_t maxWidth = linkWidth(*device, "pcieMaxLinkWidth");
    qxjsonlh::setObjectItem(runTime, keys::pci_bus, address.bus);
    qxjsonlh::setObjectItem(runTime, keys::pci_device, address.device);
    qxjsonlh::setObjectItem(runTime, keys::pci_function, address.function);
    qxjsonlh::setObjectItem(runTime, keys::pci_link_width, width);
    qxjsonlh::setObjectItem(runTime, keys::pci_max_link_width, maxWidth);
}

PXIAttributeProvider::PXIAttributeProvider(qxqpxi::QPXILibrary* library) {
    if (!library)
        return;
    // A session that cannot be opened does not fail the construction; session_ stays null and
    // present boards then get -1 for chassis and slot.
    try {
        session_ = std::make_unique<qxqpxi::Session>(*library, kPXISessionOption);
    } catch (const std::exception&) {
        session_.reset();
    }
}

void PXIAttributeProvider::provide(DeviceIteratorInterface* device, ConfigurationData* configuration,
                                   cJSON* persisted, cJSON* runTime) {
    PCIAttributeProvider::provide(device, configuration, persisted, runTime);
    PXILocation location{storedNumber(persisted, keys::pxi_chassis_number),
                         storedNumber(persisted, keys::pxi_slot_number)};
    if (device) {
        // A present board never keeps stored numbers, since it may have moved: 1 and 4 on file
        // become -1 and -1 if the lookup fails.
        location = PXILocation{};
        if (session_) {
            try {
                location = lookUpPXILocation(*session_, readPCIAddress(*device));
            } catch (const std::exception&) {
                location = PXILocation{};
            }
        }
    }
    // Written in every case, so an absent board gets its stored numbers back and a missing one
    // becomes -1.
    qxjsonlh::setObjectItem(persisted, keys::pxi_chassis_number, location.chassis);
    qxjsonlh::setObjectItem(persisted, keys::pxi_slot_number, location.slot);
}

}  // namespace qxjsonconfig
