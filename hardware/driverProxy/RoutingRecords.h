#pragma once

#include <cstddef>
#include <cstdint>

// Records exchanged with the kernel driver's routing interface through the buffers that its requests
// name by address. Binary contract with the kernel driver: little-endian, natural alignment; padding is
// named so that nothing uninitialised reaches the driver.
namespace qxark {

struct SeedRecord {
    std::uint32_t terminalId = 0;
    std::uint32_t cost = 0;
    std::uint8_t inversionNeeded = 0;
    std::uint8_t padding[3] = {};
};

struct RouteResultRecord {
    std::uint32_t ticket = 0;
    std::uint32_t destinationTerminalId = 0;
    std::uint32_t cost = 0;
    std::uint32_t indexOfStartingSeed = 0;
    std::uint8_t inversionNeeded = 0;
    std::uint8_t padding[3] = {};
};

struct ReservationConflictRecord {
    std::uint64_t sessionId = 0;
    std::uint32_t ticket = 0;
    std::uint32_t padding = 0;
};

static_assert(sizeof(SeedRecord) == 12 && offsetof(SeedRecord, cost) == 4);
static_assert(offsetof(SeedRecord, inversionNeeded) == 8);
static_assert(sizeof(RouteResultRecord) == 20 && offsetof(RouteResultRecord, destinationTerminalId) == 4);
static_assert(offsetof(RouteResultRecord, cost) == 8 &&
              offsetof(RouteResultRecord, indexOfStartingSeed) == 12);
static_assert(offsetof(RouteResultRecord, inversionNeeded) == 16);
static_assert(sizeof(ReservationConflictRecord) == 16 && offsetof(ReservationConflictRecord, ticket) == 8);

}  // namespace qxark
