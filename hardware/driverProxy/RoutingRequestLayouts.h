#pragma once

#include <cstddef>
#include <cstdint>

#include "hardware/driverProxy/KernelBlocks.h"

// Blocks of the routing group's methods (command type 0x80) beyond the shared shapes. The letters are
// the methods' parameters in order; a u64 may carry a user-space address, passed through unchanged.
namespace qxVelmarQXFgenPlugin::kernelBlocks {

// 0x01: h is sent and written back.
struct RoutingMethod01In {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::uint32_t c = 0;
    std::uint32_t reserved = 0;
    std::uint64_t d = 0;
    std::uint32_t e = 0;
    std::uint32_t f = 0;
    std::uint64_t g = 0;
    std::uint32_t h = 0;
    std::int32_t status = 0;
};

struct RoutingMethod01Out {
    std::uint32_t result = 0;
    std::uint32_t h = 0;
    std::int32_t kstatus = 0;
};

// 0x03, 0x07: c is sent and written back (output U32Out).
struct RoutingValueAddressCountIn {
    std::uint32_t a = 0;
    std::uint32_t reserved = 0;
    std::uint64_t b = 0;
    std::uint32_t c = 0;
    std::int32_t status = 0;
};

// 0x08
struct RoutingAddressValueIn {
    std::uint64_t a = 0;
    std::uint32_t b = 0;
    std::int32_t status = 0;
};

// 0x0B
struct RoutingAddressTwoValuesIn {
    std::uint64_t a = 0;
    std::uint32_t b = 0;
    std::uint32_t c = 0;
    std::int32_t status = 0;
    std::uint32_t reserved = 0;
};

static_assert(sizeof(RoutingMethod01In) == 56 && offsetof(RoutingMethod01In, c) == 16);
static_assert(offsetof(RoutingMethod01In, d) == 24 && offsetof(RoutingMethod01In, e) == 32);
static_assert(offsetof(RoutingMethod01In, f) == 36 && offsetof(RoutingMethod01In, g) == 40);
static_assert(offsetof(RoutingMethod01In, h) == 48 && offsetof(RoutingMethod01In, status) == 52);
static_assert(sizeof(RoutingMethod01Out) == 12 && offsetof(RoutingMethod01Out, kstatus) == 8);
static_assert(sizeof(RoutingValueAddressCountIn) == 24 && offsetof(RoutingValueAddressCountIn, b) == 8);
static_assert(offsetof(RoutingValueAddressCountIn, c) == 16 &&
              offsetof(RoutingValueAddressCountIn, status) == 20);
static_assert(sizeof(RoutingAddressValueIn) == 16 && offsetof(RoutingAddressValueIn, status) == 12);
static_assert(sizeof(RoutingAddressTwoValuesIn) == 24 && offsetof(RoutingAddressTwoValuesIn, c) == 12);
static_assert(offsetof(RoutingAddressTwoValuesIn, status) == 16);

}  // namespace qxVelmarQXFgenPlugin::kernelBlocks
