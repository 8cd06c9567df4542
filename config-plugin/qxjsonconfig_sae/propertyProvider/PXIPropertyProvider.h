#pragma once

#include <cstdint>
#include <string>

#include "config-plugin/qxjsonconfig/SynchronizedConfiguration.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/LoadedPropertyProvider.h"

namespace qxjsonconfig_sae {

// The PCI vendor identifier that the family's boards carry in their configuration space.
inline constexpr std::uint32_t kBoardPciVendorId = 0x1AB0;

// The four fixed numbers that the expert's wiring hands to every item.
struct WiringConstants {
    std::int32_t first;
    std::int32_t second;
    std::int32_t third;
    std::int32_t fourth;
};

// Where the board sits: its PCI address and link widths and its PXI slot, fixed from the device entry at
// construction, a few fixed numbers, and the name of its PXI chassis ("PXI" and the chassis number),
// which load reads again from the current configuration after every invalidate. Any thread; load holds
// the provider's mutex while it takes the configuration's snapshot. load fails with 0xBFFA917F when the
// token has left the configuration, and with the JSON error for a missing, mistyped or out-of-range
// "pxi_chassis_number".
class PXIPropertyProvider : public LoadedPropertyProvider {
public:
    // Requires "pci_bus", "pci_device", "pci_function", "pci_link_width" and "pci_max_link_width" in the
    // run-time object and "pxi_slot_number" in the persisted one; the entry is read only here.
    PXIPropertyProvider(const char* token, qxjsonconfig::SynchronizedConfigurationInterface& configuration,
                        const qxjsonconfig::DeviceEntry& entry, const WiringConstants& wiring);

private:
    bool isOwnTag(std::uint32_t tag) const override;
    void readValues() override;
    void writeValues(const sysapicpp::PropertyBagHandle& bag) const override;

    std::string token_;
    qxjsonconfig::SynchronizedConfigurationInterface& configuration_;
    std::string chassisName_;
};

}  // namespace qxjsonconfig_sae
