#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "foundation/qxapal/tRequestDescriptor.h"

// The seam that puts a simulated kernel device behind device-file paths. Tests register a simulation
// root; tDeviceInterfaceProxy::open of a path under that root asks the root's handler for an open file,
// and from then on every request of that proxy reaches the handler in-process instead of the kernel.
// Paths under no registered root are opened as real files.
namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

// Where the memory of a mapped window lives: the proxy maps `length` bytes of this file at `offset`
// (a memfd of the device model, for instance). The descriptor stays the device's.
struct SimulatedWindowSource {
    int descriptor = -1;
    std::int64_t offset = 0;
};

// One open file of a simulated device. Its requests arrive on the thread of the proxy's caller; a
// device shared between several opens guards its own state. Each operation answers 0 or an errno
// value, which the proxy records exactly as it records the errno of a failed system call.
class SimulatedDeviceInterface {
public:
    virtual ~SimulatedDeviceInterface() = default;

    // A request whose number has 32 in its size field: the decoded descriptor with its input and output
    // blocks. The device writes descriptor.result (and the output block).
    virtual int request(std::uint32_t request, tRequestDescriptor& descriptor,
                        std::span<const std::byte> input, std::span<std::byte> output) = 0;
    // Any other request: the ioctl argument as the caller passed it.
    virtual int requestWithArgument(std::uint32_t request, std::uintptr_t argument);
    // Answer the count moved.
    virtual int read(std::span<std::byte> buffer, std::uint64_t& count);
    virtual int write(std::span<const std::byte> data, std::uint64_t& count);
    virtual int windowSource(std::uint16_t windowIndex, std::uint64_t length, SimulatedWindowSource& source);
};

// The handler of one simulation root.
class SimulatedDeviceRootInterface {
public:
    virtual ~SimulatedDeviceRootInterface() = default;
    // Opens the device file `path` (the full path, under this root): the open file, or null with an
    // errno value in `error` (ENOENT for a device that does not exist, for instance).
    virtual std::shared_ptr<SimulatedDeviceInterface> open(const std::string& path, int& error) = 0;
};

// The process-wide table of simulation roots. Any thread may call; the table is guarded by one mutex
// that is never held while a handler runs.
class DeviceSimulation {
public:
    // A root is a directory path; it covers itself and every path below it. Registering a root again
    // replaces its handler. The longest root that covers a path serves it.
    static void addRoot(const std::string& root, std::shared_ptr<SimulatedDeviceRootInterface> handler);
    static void removeRoot(const std::string& root);
    // The handler serving `path`, or null for a real path.
    static std::shared_ptr<SimulatedDeviceRootInterface> handlerFor(const char* path);

    // System-call forms on an open simulated file: they answer as the calls do (-1 with errno set on
    // failure), so that the proxy treats both kinds of file alike.
    static int ioctl(SimulatedDeviceInterface& device, std::uint32_t request, void* argument);
    static std::int64_t read(SimulatedDeviceInterface& device, void* buffer, std::uint64_t size);
    static std::int64_t write(SimulatedDeviceInterface& device, const void* data, std::uint64_t size);
    static void* map(SimulatedDeviceInterface& device, std::uint16_t windowIndex, std::uint64_t length,
                     int protection);
};

// Registers a root for the length of a scope.
class ScopedSimulationRoot {
public:
    ScopedSimulationRoot(std::string root, std::shared_ptr<SimulatedDeviceRootInterface> handler);
    ~ScopedSimulationRoot();
    ScopedSimulationRoot(const ScopedSimulationRoot&) = delete;
    ScopedSimulationRoot& operator=(const ScopedSimulationRoot&) = delete;

private:
    std::string root_;
};

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
