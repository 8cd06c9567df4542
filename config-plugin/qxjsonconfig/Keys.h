#pragma once

// The members of a configuration document and of its device entries.
namespace qxjsonconfig {

// Where a member of a device entry lives: in the run-time object (memory only) or in the persisted
// object under "devices"/<token>, which is written to the file.
enum JSONStorageLocation : int { kRunTime = 0, kPersisted = 1 };

namespace keys {
inline constexpr char version[] = "version";
inline constexpr char oldest_compatible_version[] = "oldest_compatible_version";
inline constexpr char devices[] = "devices";

inline constexpr char alias[] = "alias";
inline constexpr char simulated[] = "simulated";
inline constexpr char serial_number[] = "serial_number";
inline constexpr char uuid[] = "uuid";
inline constexpr char device_id[] = "device_id";
inline constexpr char subsystem_id[] = "subsystem_id";
inline constexpr char pxi_chassis_number[] = "pxi_chassis_number";
inline constexpr char pxi_slot_number[] = "pxi_slot_number";
inline constexpr char debug_session_configuration[] = "debug_session_configuration";
inline constexpr char debug_session_server_is_out_of_process[] = "debug_session_server_is_out_of_process";

inline constexpr char is_present[] = "is_present";
inline constexpr char interface_path[] = "interface_path";
inline constexpr char pci_bus[] = "pci_bus";
inline constexpr char pci_device[] = "pci_device";
inline constexpr char pci_function[] = "pci_function";
inline constexpr char pci_link_width[] = "pci_link_width";
inline constexpr char pci_max_link_width[] = "pci_max_link_width";
inline constexpr char hardware_revision[] = "hardware_revision";
}  // namespace keys

}  // namespace qxjsonconfig
