/*
 * Routes device-file operations to handlers inside the process. A shared table maps root
 * directories to handlers; handlerFor picks the one for a path, and the file that the handler
 * opens is then used through ioctl, read, write and map. These call the device and turn its
 * 0-or-errno answer into the return value and errno of a system call. The table's mutex covers
 * table access only, so device operations run outside it.
 */
#include "foundation/qxapal/DeviceSimulation.h"

#include <linux/ioctl.h>
#include <sys/mman.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {
namespace {

struct RootTable {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<SimulatedDeviceRootInterface>> handlers;
};

// Made once and never destroyed: a call still running while the process exits finds it whole.
RootTable& rootTable() {
    static RootTable& table = *new RootTable;
    return table;
}

// addRoot and removeRoot both build their key here, so "/sim/" and "/sim" name one entry. The root
// "/" becomes the empty string, which covers every path that begins with a slash.
std::string withoutTrailingSlashes(std::string path) {
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    return path;
}

// The character after the prefix must be a slash: root "/sim/a" covers "/sim/a" and "/sim/a/0",
// but not "/sim/ab".
bool covers(const std::string& root, std::string_view path) {
    return path.starts_with(root) && (path.size() == root.size() || path[root.size()] == '/');
}

// The system-call convention: -1 with errno for a failure.
std::int64_t answer(int error, std::int64_t value) {
    if (error == 0)
        return value;
    // A negative answer is no errno value, so it is reported as EIO.
    errno = error > 0 ? error : EIO;
    return -1;
}

// A block named by the descriptor; the kernel refuses a null address with a size as a bad address.
template <typename Byte>
bool block(std::uint64_t address, std::uint32_t size, std::span<Byte>& span) {
    if (address == 0 && size != 0)
        return false;
    // A null address with size 0 gets here and gives an empty span.
    span = std::span<Byte>(reinterpret_cast<Byte*>(address), size);
    return true;
}

int requestWithDescriptor(SimulatedDeviceInterface& device, std::uint32_t request, void* argument) {
    if (!argument)
        return EFAULT;
    tRequestDescriptor descriptor;
    // The device works on a local copy, so the caller's argument needs no particular alignment.
    std::memcpy(&descriptor, argument, sizeof descriptor);
    std::span<const std::byte> input;
    std::span<std::byte> output;
    if (!block(descriptor.inputAddress, descriptor.inputSize, input) ||
        !block(descriptor.outputAddress, descriptor.outputSize, output))
        return EFAULT;
    const int error = device.request(request, descriptor, input, output);
    // Only the result field goes back to the caller; other changes the device makes to the
    // descriptor are dropped. The copy happens even when the device answers an error.
    std::memcpy(static_cast<std::byte*>(argument) + offsetof(tRequestDescriptor, result), &descriptor.result,
                sizeof descriptor.result);
    return error;
}

}  // namespace

int SimulatedDeviceInterface::requestWithArgument(std::uint32_t, std::uintptr_t) {
    return ENOTTY;
}
int SimulatedDeviceInterface::read(std::span<std::byte>, std::uint64_t&) {
    return EINVAL;
}
int SimulatedDeviceInterface::write(std::span<const std::byte>, std::uint64_t&) {
    return EINVAL;
}
int SimulatedDeviceInterface::windowSource(std::uint16_t, std::uint64_t, SimulatedWindowSource&) {
    return ENODEV;
}

void DeviceSimulation::addRoot(const std::string& root,
                               std::shared_ptr<SimulatedDeviceRootInterface> handler) {
    RootTable& table = rootTable();
    std::lock_guard lock(table.mutex);
    table.handlers[withoutTrailingSlashes(root)] = std::move(handler);
}

void DeviceSimulation::removeRoot(const std::string& root) {
    RootTable& table = rootTable();
    std::lock_guard lock(table.mutex);
    table.handlers.erase(withoutTrailingSlashes(root));
}

std::shared_ptr<SimulatedDeviceRootInterface> DeviceSimulation::handlerFor(const char* path) {
    if (!path)
        return nullptr;
    const std::string_view wanted(path);
    RootTable& table = rootTable();
    std::lock_guard lock(table.mutex);
    std::size_t longest = 0;
    std::shared_ptr<SimulatedDeviceRootInterface> serving;
    for (const auto& [root, handler] : table.handlers) {
        // For "/sim/a/0" the roots "/sim" (4 characters) and "/sim/a" (6) both match, and the
        // longer one serves. The test of serving lets the empty root match, since its size 0 is
        // never greater than longest.
        if (covers(root, wanted) && (!serving || root.size() > longest)) {
            longest = root.size();
            serving = handler;
        }
    }
    // The returned shared pointer keeps the handler alive even if another thread removes the root
    // meanwhile.
    return serving;
}

int DeviceSimulation::ioctl(SimulatedDeviceInterface& device, std::uint32_t request, void* argument) {
    // The size field encoded in the request number chooses the form: a size equal to that of the
    // descriptor structure means the argument points to one, and any other request passes the
    // argument on unread.
    const int error = _IOC_SIZE(request) == sizeof(tRequestDescriptor)
                          ? requestWithDescriptor(device, request, argument)
                          : device.requestWithArgument(request, reinterpret_cast<std::uintptr_t>(argument));
    return static_cast<int>(answer(error, 0));
}

std::int64_t DeviceSimulation::read(SimulatedDeviceInterface& device, void* buffer, std::uint64_t size) {
    if (!buffer && size != 0)
        return answer(EFAULT, 0);
    std::uint64_t count = 0;
    const int error = device.read(std::span(static_cast<std::byte*>(buffer), size), count);
    // On an error the count is discarded and the caller gets -1, even if the device had already
    // moved some bytes.
    return answer(error, static_cast<std::int64_t>(count));
}

std::int64_t DeviceSimulation::write(SimulatedDeviceInterface& device, const void* data, std::uint64_t size) {
    if (!data && size != 0)
        return answer(EFAULT, 0);
    std::uint64_t count = 0;
    const int error = device.write(std::span(static_cast<const std::byte*>(data), size), count);
    return answer(error, static_cast<std::int64_t>(count));
}

void* DeviceSimulation::map(SimulatedDeviceInterface& device, std::uint16_t windowIndex, std::uint64_t length,
                            int protection) {
    SimulatedWindowSource source;
    const int error = device.windowSource(windowIndex, length, source);
    if (error != 0) {
        // Called only to set errno; its -1 is dropped because a failed mapping is reported as
        // MAP_FAILED.
        answer(error, 0);
        return MAP_FAILED;
    }
    // This is a real shared mapping of the device's file, so stores through it reach that file. If
    // mmap itself fails, it sets errno and returns MAP_FAILED, which matches the path above.
    return ::mmap(nullptr, length, protection, MAP_SHARED, source.descriptor, source.offset);
}

ScopedSimulationRoot::ScopedSimulationRoot(std::string root,
                                           std::shared_ptr<SimulatedDeviceRootInterface> handler)
    : root_(std::move(root)) {
    DeviceSimulation::addRoot(root_, std::move(handler));
}

// Removes the root's entry; a handler that this registration replaced does not come back.
ScopedSimulationRoot::~ScopedSimulationRoot() {
    DeviceSimulation::removeRoot(root_);
}

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
