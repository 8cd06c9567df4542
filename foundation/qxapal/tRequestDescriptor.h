#pragma once

#include <cstddef>
#include <cstdint>

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

// What every request of the boards' kernel driver passes as its ioctl argument. Binary contract with
// the kernel driver: 32 bytes, little-endian; requests carry 32 in the size field of their number.
struct tRequestDescriptor {
    std::uint64_t inputAddress;
    std::uint64_t outputAddress;
    std::uint32_t inputSize;
    std::uint32_t outputSize;
    // Zero before the call; written by the kernel driver.
    std::uint64_t result;
};

static_assert(sizeof(tRequestDescriptor) == 32);
static_assert(offsetof(tRequestDescriptor, inputAddress) == 0);
static_assert(offsetof(tRequestDescriptor, outputAddress) == 8);
static_assert(offsetof(tRequestDescriptor, inputSize) == 16);
static_assert(offsetof(tRequestDescriptor, outputSize) == 20);
static_assert(offsetof(tRequestDescriptor, result) == 24);

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
