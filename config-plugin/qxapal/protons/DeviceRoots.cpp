#include "config-plugin/qxapal/protons/DeviceRoots.h"

#include <mutex>

#include "config-plugin/qxapal/protons/testing/DeviceRootsTesting.h"

namespace qx6634_sae::nQXAPAL000 {
namespace {

std::mutex& rootsMutex() {
    static std::mutex mutex;
    return mutex;
}

// Never destroyed: a call still running while the process exits reads it.
DeviceRoots& roots() {
    static DeviceRoots& value = *new DeviceRoots;
    return value;
}

}  // namespace

DeviceRoots currentDeviceRoots() {
    const std::lock_guard<std::mutex> guard(rootsMutex());
    return roots();
}

void testing::setDeviceRoots(const DeviceRoots& value) {
    const std::lock_guard<std::mutex> guard(rootsMutex());
    roots() = value;
}

}  // namespace qx6634_sae::nQXAPAL000
