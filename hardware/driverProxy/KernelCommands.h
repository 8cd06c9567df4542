#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/qxapal/tRequestDescriptor.h"
#include "hardware/driverProxy/KernelMethodList.h"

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

// Direction of each board method as the method list gives it, indexed by method number (0x01 to 0x60;
// 0x00 does not exist).
inline constexpr std::uint8_t kLastBoardMethod = 0x60;
#define QX_KERNEL_DIRECTION(number, interfaceName, name, direction, ...) \
    directions.at(number) = Direction::direction;
inline constexpr std::array<Direction, kLastBoardMethod + 1> kBoardDirections = [] {
    std::array<Direction, kLastBoardMethod + 1> directions{};
    QX_VELMAR_KERNEL_METHODS(QX_KERNEL_DIRECTION, QX_KERNEL_DIRECTION, QX_KERNEL_DIRECTION)
    return directions;
}();
#undef QX_KERNEL_DIRECTION
static_assert(
    [] {
        for (std::size_t method = 1; method <= kLastBoardMethod; ++method)
            if (kBoardDirections[method] == Direction::kNone)
                return false;
        return true;
    }(),
    "every board method from 0x01 to 0x60 is listed with its direction");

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
