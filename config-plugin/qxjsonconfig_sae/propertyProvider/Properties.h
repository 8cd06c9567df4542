#pragma once

#include <cstdint>
#include <string>

#include "foundation/sysapicpp/PropertyBagAccessors.h"
#include "foundation/sysapicpp/ValueProperty.h"

// The item properties that the providers write: each tag group's base and the one type it is written
// with. Groups named Fixed<tag> carry numbers and flags whose meaning is the service's.
namespace qxjsonconfig_sae::properties {

template <std::uint32_t kTag>
using Bool = sysapicpp::ValueProperty<kTag, bool>;
template <std::uint32_t kTag>
using Int32 = sysapicpp::ValueProperty<kTag, std::int32_t>;
template <std::uint32_t kTag>
using UInt32 = sysapicpp::ValueProperty<kTag, std::uint32_t>;
template <std::uint32_t kTag>
using Double = sysapicpp::ValueProperty<kTag, double>;
template <std::uint32_t kTag>
using Text = sysapicpp::ValueProperty<kTag, std::string>;

// Identity of the item.
using ItemName = Text<0x101D000>;
using UniqueId = sysapicpp::ValueProperty<0x1022000, GUID>;
using InterfacePath = Text<0x1000A000>;
using Simulated = Bool<0x1009000>;
using SerialNumber = Text<sysapicpp::kTagSerialNumber>;
using UserAlias = Text<sysapicpp::kTagResourceName>;
using Presence = Int32<0x1024000>;
using Deletable = Bool<0x1072000>;
using VendorName = Text<0x1004000>;

// The experts that report the item; entry k is the group base plus k.
using ExpertEntryCount = Int32<0x101C000>;
using ExpertEntryNumber = Int32<0x102A000>;
using ExpertName = Text<0x101E000>;
using ExpertEntryFixed1037000 = UInt32<0x1037000>;
using ExpertEntryFixed1054000 = Bool<0x1054000>;
using Fixed1023000 = Int32<0x1023000>;
using Fixed106F000 = Int32<0x106F000>;
using Fixed1001000 = Bool<0x1001000>;
using Fixed1028000 = Bool<0x1028000>;
using Fixed1008000 = Bool<0x1008000>;

// Model.
using ModelName = Text<0x1006000>;
using ModelCode = UInt32<sysapicpp::kTagProductId>;
using ProductCode = UInt32<0x103E000>;
using DevicePath = Text<sysapicpp::kTagInterfacePath>;

// Bus and PXI location.
using Fixed1002000 = UInt32<0x1002000>;
using PciVendorId = UInt32<0x1003000>;
using PciBus = UInt32<0x1018000>;
using PciDevice = UInt32<0x1019000>;
using PciFunction = UInt32<0x101A000>;
using PciLinkWidth = Int32<0x1030000>;
using PciMaxLinkWidth = Int32<0x1031000>;
using Fixed1079000 = Int32<0x1079000>;
using Fixed1078000 = Int32<0x1078000>;
using Fixed1048000 = Int32<0x1048000>;
using Fixed107A000 = UInt32<0x107A000>;
using PxiChassisName = Text<0x100A000>;
using PxiSlotNumber = Int32<0x100B000>;

// Firmware.
using FirmwareVersion = Text<0x102F000>;
using FirmwareUpdateSupported = Bool<0x104A000>;
using FirmwareFixed108D000 = UInt32<0x108D000>;
using FirmwareFixed108E000 = UInt32<0x108E000>;
using FirmwareUpdateText = Text<0x104B000>;
using FirmwareFixed104C000 = Int32<0x104C000>;

// Routing.
using RoutingLibrary = Text<0x16002000>;
using RoutingInterfacePath = Text<0x16003000>;
using RoutingDeviceName = Text<sysapicpp::kTagRoutingString>;

// Debug session.
using DebugSessionFixed10001000 = Bool<0x10001000>;
using DebugSessionConfiguration = UInt32<sysapicpp::kTagModularInstrumentsFlag>;
using DebugSessionServerOutOfProcess = Bool<0x10003000>;

// Hardware and temperature sensors; the sensor groups are indexed by sensor.
using HardwareRevision = Text<0x1075000>;
using HardwareFixed105B000 = Int32<0x105B000>;
using SensorCount = Int32<0x1064000>;
using SensorName = Text<0x1065000>;
using SensorReading = Double<0x102E000>;
using SensorLowerLimit = Double<0x1066000>;
using SensorUpperLimit = Double<0x1067000>;
using SensorStatus = Int32<0x1089000>;

}  // namespace qxjsonconfig_sae::properties
