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
                                         const qxjsonconfig::DeviceEntry& entry, const WiringConstants& wiring)
    : token_(token), configuration_(configuration) {
    using namespace properties;
    children_.emplace<ConstantPropertyProvider<Fixed1002000>>(1u);
    children_.emplace<ConstantPropertyProvider<PciVendorId>>(kBoardPciVendorId);
    children_.emplace<FromEntry<PciBus, keys::pci_bus, kRunTime>>(entry);
    children_.emplace<FromEntry<PciDevice, keys::pci_device, kRunTime>>(entry);
    children_.emplace<FromEntry<PciFunction, keys::pci_function, kRunTime>>(entry);
    children_.emplace<FromEntry<PciLinkWidth, keys::pci_link_width, kRunTime>>(entry);
    children_.emplace<FromEntry<PciMaxLinkWidth, keys::pci_max_link_width, kRunTime>>(entry);
    children_.emplace<ConstantPropertyProvider<Fixed1079000>>(wiring.first);
    children_.emplace<ConstantPropertyProvider<Fixed1078000>>(wiring.second);
    children_.emplace<ConstantPropertyProvider<Fixed1048000>>(wiring.third);
    children_.emplace<ConstantPropertyProvider<Fixed107A000>>(static_cast<std::uint32_t>(wiring.fourth));
    children_.emplace<FromEntry<PxiSlotNumber, keys::pxi_slot_number, kPersisted>>(entry);
}

std::int32_t PXIPropertyProvider::providesProperty(std::uint32_t tag) {
    return tagGroup(tag) == properties::PxiChassisName::kTag ? kProvided : children_.providesProperty(tag);
}

void PXIPropertyProvider::invalidate() {
    const std::lock_guard lock(mutex_);
    loaded_ = false;
}

void PXIPropertyProvider::getProperties(const sysapicpp::PropertyBagHandle& bag) {
    children_.getProperties(bag);
    const std::lock_guard lock(mutex_);
    properties::PxiChassisName::write(bag, chassisName_);
}

void PXIPropertyProvider::load() {
    const std::lock_guard lock(mutex_);
    if (loaded_)
        return;
    const EntrySnapshot snapshot(configuration_, token_);
    const int chassis = qxjsonlh::getMemberValue<int>(snapshot.entry().getJSON(kPersisted), keys::pxi_chassis_number);
    chassisName_ = "PXI" + std::to_string(chassis);
    loaded_ = true;
}

}  // namespace qxjsonconfig_sae
