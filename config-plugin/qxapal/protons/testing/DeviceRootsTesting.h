#pragma once

// Test control of the device roots. Only tests include this header.

#include "config-plugin/qxapal/protons/DeviceRoots.h"

namespace qx6634_sae::nQXAPAL000::testing {

void setDeviceRoots(const DeviceRoots& roots);

// The given roots for a scope, the system's afterwards.
class ScopedDeviceRoots {
public:
    explicit ScopedDeviceRoots(const DeviceRoots& roots) { setDeviceRoots(roots); }
    ~ScopedDeviceRoots() { setDeviceRoots(DeviceRoots{}); }
    ScopedDeviceRoots(const ScopedDeviceRoots&) = delete;
    ScopedDeviceRoots& operator=(const ScopedDeviceRoots&) = delete;
};

}  // namespace qx6634_sae::nQXAPAL000::testing
