#pragma once

#include <cstdint>
#include <map>

#include "config-plugin/qxjsonconfig_sae/deviceInterface/TemperatureSensor.h"

// The board family's constants that several units of the configuration plug-in share.
namespace qx6634_sae {

// Sensor defaults by sensor id: value 0, lower limit 0, status not read. Never destroyed: a call still
// running while the process exits reads it.
inline const std::map<std::int32_t, qxjsonconfig_sae::TemperatureSensor>& temperatureSensors =
    *new std::map<std::int32_t, qxjsonconfig_sae::TemperatureSensor>{
        {0, {"Ambient", 0.0, 0.0, 76.0, qxjsonconfig_sae::TemperatureSensor::kNotRead}},
        {1, {"FPGA", 0.0, 0.0, 96.0, qxjsonconfig_sae::TemperatureSensor::kNotRead}},
        {2, {"DRAM", 0.0, 0.0, 83.0, qxjsonconfig_sae::TemperatureSensor::kNotRead}},
        {3, {"Calibration Circuit", 0.0, 0.0, 82.0, qxjsonconfig_sae::TemperatureSensor::kNotRead}},
        {4, {"Analog Front End", 0.0, 0.0, 92.0, qxjsonconfig_sae::TemperatureSensor::kNotRead}},
    };

inline constexpr char kConfigurationFileName[] = "qxfgen6634.config";
inline constexpr char kDriverPluginLibraryName[] = "libqx6634qxfgenplugin.so";
inline constexpr char kSelfCalibrationLibraryName[] = "libqx6634selfcal.so";
inline constexpr char kSelfCalibrationEntryPoint[] = "qx6634SelfCal_SelfCalibrateWithDevicePath";
inline constexpr char kSimulatedFirmwareVersion[] = "1.0.0f0";
// What follows the major number in a real board's firmware version.
inline constexpr char kFirmwareVersionTail[] = ".0.0f0";
inline constexpr char kSimulatedHardwareRevision[] = "C";

}  // namespace qx6634_sae
