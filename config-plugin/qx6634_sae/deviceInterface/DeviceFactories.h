#pragma once

#include "config-plugin/qxjsonconfig/SynchronizedConfiguration.h"
#include "config-plugin/qxjsonconfig_sae/deviceInterface/DeviceFactoryInterfaces.h"
#include "config-plugin/qxjsonconfig_sae/deviceInterface/SimulatedDeviceSettings.h"

// The board family's device factories: each reads the entry of a token from a fresh snapshot of the
// synchronized configuration and makes the simulated device for a simulated entry, the real one
// otherwise. An unknown token and missing or mistyped entry members raise the configuration's errors.
// No state beyond the configuration (not owned, must outlive the factory); any thread may call.
namespace qx6634_sae {

class HardwareDeviceFactory : public qxjsonconfig_sae::HardwareDeviceFactoryInterface {
public:
    explicit HardwareDeviceFactory(qxjsonconfig::SynchronizedConfigurationInterface& configuration)
        : configuration_(configuration) {}
    qxjsonconfig_sae::HardwareDeviceInterface* create(const char* token) override;

private:
    qxjsonconfig::SynchronizedConfigurationInterface& configuration_;
};

class DiagnosticDeviceFactory : public qxjsonconfig_sae::DiagnosticDeviceFactoryInterface {
public:
    explicit DiagnosticDeviceFactory(qxjsonconfig::SynchronizedConfigurationInterface& configuration,
                                     qxjsonconfig_sae::SimulatedDeviceSettings settings = {})
        : configuration_(configuration), settings_(std::move(settings)) {}
    qxjsonconfig_sae::DiagnosticDeviceInterface* create(const char* token) override;
    void destroy(qxjsonconfig_sae::DiagnosticDeviceInterface* device) override;

private:
    qxjsonconfig::SynchronizedConfigurationInterface& configuration_;
    const qxjsonconfig_sae::SimulatedDeviceSettings settings_;
};

// Every device reports only a version: "1.0.0f0" for a simulated entry, the one read from a present
// board, none for an absent board or a board whose read fails.
class FirmwareDeviceFactory : public qxjsonconfig_sae::FirmwareDeviceFactoryInterface {
public:
    explicit FirmwareDeviceFactory(qxjsonconfig::SynchronizedConfigurationInterface& configuration)
        : configuration_(configuration) {}
    qxjsonconfig_sae::FirmwareDeviceInterface* create(const char* token) override;
    void destroy(qxjsonconfig_sae::FirmwareDeviceInterface* device) override;

private:
    qxjsonconfig::SynchronizedConfigurationInterface& configuration_;
};

}  // namespace qx6634_sae
