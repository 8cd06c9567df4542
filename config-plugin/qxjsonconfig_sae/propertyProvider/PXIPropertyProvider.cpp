/*
 * Publishes where a board sits. The constructor turns bus address, link widths, slot and wiring
 * numbers into constant children, so later changes of the entry do not reach them. The chassis
 * name alone is reloaded: readValues builds it from a fresh snapshot and writeValues puts it into
 * the bag, both called by the base class with its mutex held.
 */
#include "config-plugin/qxjsonconfig_sae/propertyProvider/PXIPropertyProvider.h"

#include "config-plugin/qxjsonconfig_sae/propertyProvider/ConstantPropertyProvider.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/EntrySnapshot.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/Properties.h"

namespace qxjsonconfig_sae {
namespace {

namespace keys = qxjsonconfig::keys;
using qxjsonconfig::kPersisted;
using qxjsonconfig::kRunTime;

template <class Property, const char* kKey, int kLocation>
using FromEntry = ConstantDeviceEntryPropertyProvider<Property, kKey, kLocation>;

}  // namespace

PXIPropertyProvider::PXIPropertyProvider(const char* token,
                                         qxjsonconfig::SynchronizedConfigurationInterface& configuration,
                                         const qxjsonconfig::DeviceEntry& entry,
                                         const WiringConstants& wiring)
    : token_(token), configuration_(configuration) {
    using namespace properties;
    children().emplace<ConstantPropertyProvider<Fixed1002000>>(1u);
    children().emplace<ConstantPropertyProvider<PciVendorId>>(kBoardPciVendorId);
    children().emplace<FromEntry<PciBus, keys::pci_bus, kRunTime>>(entry);
    children().emplace<FromEntry<PciDevice, keys::pci_device, kRunTime>>(entry);
    children().emplace<FromEntry<PciFunction, keys::pci_function, kRunTime>>(entry);
    children().emplace<FromEntry<PciLinkWidth, keys::pci_link_width, kRunTime>>(entry);
    children().emplace<FromEntry<PciMaxLinkWidth, keys::pci_max_link_width, kRunTime>>(entry);
    // The wiring numbers are paired by position, and the first two tags descend: first goes to
    // 0x1079000, second to 0x1078000. Sorting these lines by tag without moving the arguments
    // would swap the values.
    children().emplace<ConstantPropertyProvider<Fixed1079000>>(wiring.first);
    children().emplace<ConstantPropertyProvider<Fixed1078000>>(wiring.second);
    children().emplace<ConstantPropertyProvider<Fixed1048000>>(wiring.third);
    // This property is unsigned while the wiring number is signed, hence the cast; -1 would be
    // written as 0xFFFFFFFF.
    children().emplace<ConstantPropertyProvider<Fixed107A000>>(static_cast<std::uint32_t>(wiring.fourth));
    children().emplace<FromEntry<PxiSlotNumber, keys::pxi_slot_number, kPersisted>>(entry);
}

bool PXIPropertyProvider::isOwnTag(std::uint32_t tag) const {
    // Compares the group, so an indexed tag such as 0x100A001 also counts as the chassis name.
    return tagGroup(tag) == properties::PxiChassisName::kTag;
}

void PXIPropertyProvider::writeValues(const sysapicpp::PropertyBagHandle& bag) const {
    properties::PxiChassisName::write(bag, chassisName_);
}

void PXIPropertyProvider::readValues() {
    const EntrySnapshot snapshot(configuration_, token_);
    // The number is read into a local first, so a missing or mistyped member throws while
    // chassisName_ still holds the previous name. Chassis 2 gives "PXI2".
    const int chassis =
        qxjsonlh::getMemberValue<int>(snapshot.entry().getJSON(kPersisted), keys::pxi_chassis_number);
    chassisName_ = "PXI" + std::to_string(chassis);
}

}  // namespace qxjsonconfig_sae
