/*
 * Carries requests, transfers and window mappings either to a real device file or to a simulated
 * device chosen by path when the proxy is opened. From then on simulated_ decides the route of
 * each operation: when it is set the call goes to DeviceSimulation, otherwise to the system call
 * on descriptor_. Both routes report failure in the same way, by a failure value with the reason
 * in errno, so one check after the call records the code for either. Opening, closing and
 * destruction all end in releaseFile, which clears both members together.
 */
#include "foundation/qxapal/tDeviceInterfaceProxy.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/qxapal/DeviceSimulation.h"
#include "foundation/qxapal/PlatformError.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {
namespace {

constexpr int kOpenFlags = O_RDWR | O_CLOEXEC;
// A simulated file still holds a descriptor, so that isOpen, descriptor numbers and descriptor limits
// behave as with a real device file; its requests never reach that descriptor.
constexpr char kSimulatedFilePlaceholder[] = "/dev/null";

int protectionFor(std::uint32_t access) {
    return access == kWindowReadWrite ? PROT_READ | PROT_WRITE : PROT_READ;
}

}  // namespace

tDeviceInterfaceProxy::~tDeviceInterfaceProxy() {
    releaseFile();
}

int tDeviceInterfaceProxy::close() {
    // Without an open file this answers 0, so closing twice is harmless.
    return isOpen() ? releaseFile() : 0;
}

bool tDeviceInterfaceProxy::isOpen() const {
    return descriptor_ != -1;
}

int tDeviceInterfaceProxy::open(const std::string& path, nQXAPALS100::tStatus& status) {
    return open(path.c_str(), status);
}

int tDeviceInterfaceProxy::open(const char* path, nQXAPALS100::tStatus& status) {
    // A status that already holds an error leaves a file that is open through this proxy
    // untouched.
    if (status.isFatal())
        return -1;
    // The old file goes before the new path is tried, so a failed open leaves the proxy closed and
    // not on its previous device.
    releaseFile();
    int error = 0;
    if (auto handler = DeviceSimulation::handlerFor(path)) {
        simulated_ = handler->open(path, error);
        // A handler that answers no device without saying why has no device there.
        if (!simulated_ && error == 0)
            error = ENODEV;
        // The placeholder is opened only after the handler has delivered a device, and its
        // descriptor is what the caller gets as the answer.
        if (error == 0)
            descriptor_ = ::open(kSimulatedFilePlaceholder, O_RDONLY | O_CLOEXEC);
        if (error == 0 && descriptor_ == -1)
            error = errno;
        // If the placeholder could not be opened, the simulated device must go too, or later calls
        // would still be routed to it while isOpen answers false. The cause is already held in
        // error, so the close inside releaseFile cannot overwrite it.
        if (error != 0)
            releaseFile();
    } else {
        descriptor_ = ::open(path, kOpenFlags);
        if (descriptor_ == -1)
            error = errno;
    }
    if (error != 0)
        QXAPAL_SET_ERRNO(status, error);
    return descriptor_;
}

std::uint32_t tDeviceInterfaceProxy::ioctl(std::uint32_t request, const void* input, std::uint32_t inputSize,
                                           void* output, std::uint32_t outputSize,
                                           nQXAPALS100::tStatus& status) {
    if (status.isFatal())
        return 0;
    // The result field starts at 0, so a request that fails before anything is written there
    // answers 0.
    tRequestDescriptor descriptor{reinterpret_cast<std::uintptr_t>(input),
                                  reinterpret_cast<std::uintptr_t>(output), inputSize, outputSize, 0};
    if (systemIoctl(request, &descriptor) == -1)
        QXAPAL_SET_ERRNO(status, errno);
    return static_cast<std::uint32_t>(descriptor.result);
}

std::int64_t tDeviceInterfaceProxy::read(void* buffer, std::uint64_t size, nQXAPALS100::tStatus& status) {
    if (status.isFatal())
        return 0;
    const std::int64_t count =
        simulated_ ? DeviceSimulation::read(*simulated_, buffer, size) : ::read(descriptor_, buffer, size);
    if (count == -1)
        QXAPAL_SET_ERRNO(status, errno);
    return count;
}

std::int64_t tDeviceInterfaceProxy::write(const void* data, std::uint64_t size,
                                          nQXAPALS100::tStatus& status) {
    if (status.isFatal())
        return 0;
    const std::int64_t count =
        simulated_ ? DeviceSimulation::write(*simulated_, data, size) : ::write(descriptor_, data, size);
    if (count == -1)
        QXAPAL_SET_ERRNO(status, errno);
    return count;
}

void* tDeviceInterfaceProxy::mapWindow(std::uint32_t windowIndex, std::uint64_t length, std::uint32_t access,
                                       tMemoryWindow& window, nQXAPALS100::tStatus& status) {
    if (status.isFatal())
        return nullptr;
    // Only the low 16 bits count: 0x10002 selects window 2.
    const auto index = static_cast<std::uint16_t>(windowIndex & 0xFFFF);
    const int protection = protectionFor(access);
    // With 4096-byte pages, window 3 maps from file offset 12288.
    void* address = simulated_ ? DeviceSimulation::map(*simulated_, index, length, protection)
                               : ::mmap(nullptr, length, protection, MAP_SHARED, descriptor_,
                                        static_cast<off_t>(index) * ::sysconf(_SC_PAGESIZE));
    // mmap signals failure with MAP_FAILED, which is not null, so a null test would miss it.
    if (address == MAP_FAILED) {
        QXAPAL_SET_ERRNO(status, errno);
        // The null address is what makes a later unmapWindow on this window do nothing; length
        // keeps its old value.
        window.address = nullptr;
        return nullptr;
    }
    window.address = address;
    window.length = length;
    return address;
}

void tDeviceInterfaceProxy::unmapWindow(tMemoryWindow& window) {
    if (!window.address)
        return;
    ::munmap(window.address, window.length);
    // Clearing the address stops a second call from unmapping a range that may by then belong to
    // another mapping.
    window.address = nullptr;
}

int tDeviceInterfaceProxy::requestWithArgument(std::uint32_t request, std::uintptr_t argument) {
    return systemIoctl(request, reinterpret_cast<void*>(argument));
}

int tDeviceInterfaceProxy::releaseFile() {
    simulated_.reset();
    if (descriptor_ == -1)
        return 0;
    const int result = ::close(descriptor_);
    // The member is reset even when close reports an error, because Linux has released the number
    // by then and another thread may already have been given it.
    descriptor_ = -1;
    return result;
}

int tDeviceInterfaceProxy::systemIoctl(std::uint32_t request, void* argument) {
    return simulated_ ? DeviceSimulation::ioctl(*simulated_, request, argument)
                      : ::ioctl(descriptor_, request, argument);
}

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
