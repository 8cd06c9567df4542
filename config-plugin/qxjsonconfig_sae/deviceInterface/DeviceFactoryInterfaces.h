#pragma once

#include "config-plugin/atut/FactoryInterface.h"
#include "config-plugin/qxjsonconfig_sae/deviceInterface/DiagnosticDeviceInterface.h"
#include "config-plugin/qxjsonconfig_sae/deviceInterface/FirmwareDeviceInterface.h"
#include "config-plugin/qxjsonconfig_sae/deviceInterface/HardwareDeviceInterface.h"

// The device factories of the items, keyed by the persistent token of a configuration entry.
namespace qxjsonconfig_sae {

class HardwareDeviceFactoryInterface {
public:
    virtual ~HardwareDeviceFactoryInterface() = default;
    // A new device owned by the caller.
    virtual HardwareDeviceInterface* create(const char* token) = 0;
};

class DiagnosticDeviceFactoryInterface
    : public atut::FactoryInterface<const char*, DiagnosticDeviceInterface> {};

class FirmwareDeviceFactoryInterface : public atut::FactoryInterface<const char*, FirmwareDeviceInterface> {};

}  // namespace qxjsonconfig_sae
