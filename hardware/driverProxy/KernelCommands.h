#pragma once

#include <array>
#include <cstdint>

#include "foundation/qxapal/tRequestDescriptor.h"

// Command numbers of the kernel driver: the Linux ioctl encoding with the request descriptor's size.
namespace qxVelmarQXFgenPlugin::kernelCommands {

enum class Direction : std::uint32_t { kNone = 0, kWrite = 1, kRead = 2, kReadWrite = 3 };

inline constexpr std::uint8_t kBoardType = 0x01;
inline constexpr std::uint8_t kArmType = 0x81;
inline constexpr std::uint8_t kRoutingType = 0x80;

constexpr std::uint32_t encode(Direction direction, std::uint8_t type, std::uint8_t number) {
    constexpr std::uint32_t size = sizeof(nQXAPAL000::tRequestDescriptor);
    return static_cast<std::uint32_t>(direction) << 30 | size << 16 | std::uint32_t{type} << 8 | number;
}

// Direction of each board method, indexed by method number (0x01 to 0x60; 0x00 does not exist).
inline constexpr std::uint8_t kLastBoardMethod = 0x60;
inline constexpr std::array<Direction, kLastBoardMethod + 1> kBoardDirections = [] {
    using enum Direction;
    std::array<Direction, kLastBoardMethod + 1> directions{};
    directions.fill(kWrite);
    directions[0] = kNone;
    for (std::uint8_t method :
         {0x01, 0x02, 0x05, 0x09, 0x0A, 0x0B, 0x0D, 0x0E, 0x0F, 0x11, 0x12, 0x13, 0x17, 0x19, 0x1C, 0x20,
          0x22, 0x23, 0x2D, 0x2F, 0x36, 0x3C, 0x3D, 0x3F, 0x41, 0x4B, 0x52, 0x53, 0x5A, 0x5D, 0x5E, 0x5F}) {
        directions[method] = kRead;
    }
    for (std::uint8_t method : {0x03, 0x04, 0x06, 0x07, 0x08, 0x0C, 0x10, 0x14, 0x15, 0x1E, 0x51}) {
        directions[method] = kReadWrite;
    }
    return directions;
}();

constexpr std::uint32_t board(std::uint8_t method) {
    return encode(kBoardDirections.at(method), kBoardType, method);
}
// The arm and routing groups carry no direction, whichever way their data flows.
constexpr std::uint32_t arm(std::uint8_t method) {
    return encode(Direction::kNone, kArmType, method);
}
constexpr std::uint32_t routing(std::uint8_t method) {
    return encode(Direction::kNone, kRoutingType, method);
}

static_assert(board(0x55) == 0x40200155);
static_assert(board(0x0C) == 0xC020010C);
static_assert(board(0x01) == 0x80200101);
static_assert(arm(0x12) == 0x00208112);
static_assert(routing(0x0B) == 0x0020800B);

}  // namespace qxVelmarQXFgenPlugin::kernelCommands
