#pragma once

#include <cstdint>

#include "foundation/qxapal/tStatus.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

// A mapped window of board memory; owned by the caller of mapWindow.
struct tMemoryWindow {
    void* address = nullptr;
    std::uint64_t length = 0;
};

// Access of mapWindow: kWindowReadWrite maps writable, any other value read-only.
inline constexpr std::uint32_t kWindowReadWrite = 1;

// Root interface of a device interface: the operations that carry requests to a kernel driver.
// Operations that take a status do nothing (and answer 0) when it already holds an error.
class iInterfaceProxy {
public:
    virtual ~iInterfaceProxy() = default;

    virtual int close() = 0;
    // Answers the low 32 bits of the result that the kernel driver wrote.
    virtual std::uint32_t ioctl(std::uint32_t request, const void* input, std::uint32_t inputSize,
                                void* output, std::uint32_t outputSize, nQXAPALS100::tStatus& status) = 0;
    // Answer the count moved, or -1.
    virtual std::int64_t read(void* buffer, std::uint64_t size, nQXAPALS100::tStatus& status) = 0;
    virtual std::int64_t write(const void* data, std::uint64_t size, nQXAPALS100::tStatus& status) = 0;
    // Answers the mapped address, or null.
    virtual void* mapWindow(std::uint32_t windowIndex, std::uint64_t length, std::uint32_t access,
                            tMemoryWindow& window, nQXAPALS100::tStatus& status) = 0;
    virtual void unmapWindow(tMemoryWindow& window) = 0;
};

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
