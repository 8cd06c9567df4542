#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/qxapal/iInterfaceProxy.h"
#include "foundation/qxapal/tStatus.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

class SimulatedDeviceInterface;

// The platform layer's handle on one open device file of the boards' kernel driver; the base of the
// generated register-map proxies, which build request numbers and blocks and call ioctl. A path under
// a registered simulation root (DeviceSimulation.h) opens a simulated device instead of a real file.
//
// Threads: the operations on an open proxy hold no lock and may be called from several threads at once
// (each is one independent request). open, close and destruction must not overlap any other call on the
// same proxy. No operation throws; failures are recorded in the caller's status with the errno's code.
class tDeviceInterfaceProxy : public virtual iInterfaceProxy {
public:
    tDeviceInterfaceProxy() = default;
    ~tDeviceInterfaceProxy() override;
    tDeviceInterfaceProxy(const tDeviceInterfaceProxy&) = delete;
    tDeviceInterfaceProxy& operator=(const tDeviceInterfaceProxy&) = delete;

    // Closes the file when isOpen; answers the result of close (0 when there was nothing to close).
    int close() override;
    std::uint32_t ioctl(std::uint32_t request, const void* input, std::uint32_t inputSize, void* output,
                        std::uint32_t outputSize, nQXAPALS100::tStatus& status) override;
    std::int64_t read(void* buffer, std::uint64_t size, nQXAPALS100::tStatus& status) override;
    std::int64_t write(const void* data, std::uint64_t size, nQXAPALS100::tStatus& status) override;
    // Maps `length` bytes of window `windowIndex` (its low 16 bits; the window's offset is that many pages).
    void* mapWindow(std::uint32_t windowIndex, std::uint64_t length, std::uint32_t access,
                    tMemoryWindow& window, nQXAPALS100::tStatus& status) override;
    // Unmaps what the window maps, once; a window that maps nothing is left alone.
    void unmapWindow(tMemoryWindow& window) override;

    virtual bool isOpen() const;
    virtual int open(const std::string& path, nQXAPALS100::tStatus& status);
    // Opens read-write with close-on-exec; a file already open through this proxy is closed first.
    // Answers the descriptor, -1 when the open failed.
    virtual int open(const char* path, nQXAPALS100::tStatus& status);

    // A request whose argument is not a request descriptor (a value, or a record of its own size);
    // answers the result of ioctl, -1 with errno set on failure. Records nothing.
    int requestWithArgument(std::uint32_t request, std::uintptr_t argument);

private:
    int releaseFile();
    int systemIoctl(std::uint32_t request, void* argument);

    int descriptor_ = -1;
    std::shared_ptr<SimulatedDeviceInterface> simulated_;
};

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
