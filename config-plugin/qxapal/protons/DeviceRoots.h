#pragma once

#include <string>

namespace qx6634_sae::nQXAPAL000 {

// Where the kernel driver's device-interface tree and the device nodes live. Tests move them into
// temporary folders through testing/DeviceRootsTesting.h; nothing else changes them.
struct DeviceRoots {
    std::string interfaceTree = "/proc/driver/qx";
    std::string deviceDirectory = "/dev";
    std::string deviceNodeDirectory = "/dev/qx";
};

// The roots in force; any thread may call.
DeviceRoots currentDeviceRoots();

}  // namespace qx6634_sae::nQXAPAL000
