/*
 * Fixes the byte layout of the blocks by which arguments travel to the driver and a status travels
 * with them. In each block a is at offset 0 and status follows the parameters. Gaps that alignment
 * would create are spelled out as reserved members, so they are zeroed like the rest and no
 * indeterminate bytes are sent. The assertions at the end pin sizes and offsets, so a member that
 * moves stops the build.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "hardware/driverProxy/KernelBlocks.h"

// Input blocks of the arm group's methods (command type 0x81). The letters are the methods' parameters
// in order; a u64 may carry a user-space address, passed through unchanged. Outputs use the shared
// shapes (KernelStatusOut, U32Out, U64Out).
namespace qxVelmarQXFgenPlugin::kernelBlocks {

// 0x00
struct ArmAbcdeIn {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::uint32_t c = 0;
    std::uint32_t d = 0;
    std::uint8_t e = 0;
    // e takes byte 24 and these fill 25 to 27, which puts status on its 4-byte boundary at 28.
    std::uint8_t reserved[3] = {};
    std::int32_t status = 0;
};

// 0x01, 0x03, 0x0A
struct ArmAbcIn {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::uint32_t c = 0;
    // Follows c directly at 20 and ends the block at 24, a multiple of 8, so no filler is needed.
    std::int32_t status = 0;
};

// 0x02
struct ArmAbcFlagIn {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::uint32_t c = 0;
    std::uint8_t d = 0;
    std::uint8_t reserved0[3] = {};
    std::int32_t status = 0;
    // status ends at 28, but the u64 members round the size up to 32; this names the last four
    // bytes.
    std::uint32_t reserved1 = 0;
};

// 0x05, 0x13
struct ArmAIn {
    std::uint64_t a = 0;
    std::int32_t status = 0;
    // Rounds 12 used bytes up to 16.
    std::uint32_t reserved = 0;
};

// 0x08
struct ArmAbFlagIn {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::uint8_t c = 0;
    // Fill bytes 17 to 19, between the flag at 16 and status at 20.
    std::uint8_t reserved[3] = {};
    std::int32_t status = 0;
};

// 0x09
struct ArmAbcdIn {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::uint32_t c = 0;
    std::uint32_t d = 0;
    std::int32_t status = 0;
    // Fills bytes 28 to 31 after status.
    std::uint32_t reserved = 0;
};

// 0x0B
struct ArmAbcdeFlagIn {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::uint32_t c = 0;
    // c ends at 20 and the 64-bit d needs a multiple of 8, so d starts at 24.
    std::uint32_t reserved0 = 0;
    std::uint64_t d = 0;
    std::uint64_t e = 0;
    std::uint8_t f = 0;
    // Fill bytes 41 to 43; status at 44 then completes the 48 bytes.
    std::uint8_t reserved1[3] = {};
    std::int32_t status = 0;
};

// 0x0C, 0x0E, 0x10
struct ArmAbcWideDIn {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::uint32_t c = 0;
    std::uint32_t reserved0 = 0;
    // 64 bits wide here, whereas d in ArmAbcdIn has 32 bits and sits at 20, so the two blocks
    // cannot stand in for each other.
    std::uint64_t d = 0;
    std::int32_t status = 0;
    std::uint32_t reserved1 = 0;
};

// 0x0D
struct ArmAbcWideDeIn {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::uint32_t c = 0;
    std::uint32_t reserved0 = 0;
    std::uint64_t d = 0;
    std::uint64_t e = 0;
    std::int32_t status = 0;
    // Fills bytes 44 to 47 after status at 40.
    std::uint32_t reserved1 = 0;
};

// 0x0F
struct ArmAbcWideDFlagIn {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::uint32_t c = 0;
    std::uint32_t reserved0 = 0;
    std::uint64_t d = 0;
    std::uint8_t e = 0;
    // Fill bytes 33 to 35, so status lands at 36 and the block ends at 40 without a second filler.
    std::uint8_t reserved1[3] = {};
    std::int32_t status = 0;
};

// 0x11: d is sent and written back.
struct ArmAbcdefIn {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::uint32_t c = 0;
    // Takes bytes 20 to 23, where the blocks with a 64-bit d have filler, so e follows at 24
    // without a gap.
    std::uint32_t d = 0;
    std::uint64_t e = 0;
    std::uint64_t f = 0;
    std::int32_t status = 0;
    std::uint32_t reserved = 0;
};

// The size checks also cover trailing filler: ArmAbcdeIn ends with status at 28 plus 4 bytes,
// which is 32.
static_assert(sizeof(ArmAbcdeIn) == 32 && offsetof(ArmAbcdeIn, c) == 16 && offsetof(ArmAbcdeIn, d) == 20);
static_assert(offsetof(ArmAbcdeIn, e) == 24 && offsetof(ArmAbcdeIn, status) == 28);
static_assert(sizeof(ArmAbcIn) == 24 && offsetof(ArmAbcIn, c) == 16 && offsetof(ArmAbcIn, status) == 20);
static_assert(sizeof(ArmAbcFlagIn) == 32 && offsetof(ArmAbcFlagIn, d) == 20);
static_assert(offsetof(ArmAbcFlagIn, status) == 24);
static_assert(sizeof(ArmAIn) == 16 && offsetof(ArmAIn, status) == 8);
static_assert(sizeof(ArmAbFlagIn) == 24 && offsetof(ArmAbFlagIn, c) == 16 &&
              offsetof(ArmAbFlagIn, status) == 20);
static_assert(sizeof(ArmAbcdIn) == 32 && offsetof(ArmAbcdIn, d) == 20 && offsetof(ArmAbcdIn, status) == 24);
static_assert(sizeof(ArmAbcdeFlagIn) == 48 && offsetof(ArmAbcdeFlagIn, d) == 24);
static_assert(offsetof(ArmAbcdeFlagIn, e) == 32 && offsetof(ArmAbcdeFlagIn, f) == 40);
static_assert(offsetof(ArmAbcdeFlagIn, status) == 44);
static_assert(sizeof(ArmAbcWideDIn) == 40 && offsetof(ArmAbcWideDIn, d) == 24);
static_assert(offsetof(ArmAbcWideDIn, status) == 32);
static_assert(sizeof(ArmAbcWideDeIn) == 48 && offsetof(ArmAbcWideDeIn, e) == 32);
static_assert(offsetof(ArmAbcWideDeIn, status) == 40);
static_assert(sizeof(ArmAbcWideDFlagIn) == 40 && offsetof(ArmAbcWideDFlagIn, e) == 32);
static_assert(offsetof(ArmAbcWideDFlagIn, status) == 36);
static_assert(sizeof(ArmAbcdefIn) == 48 && offsetof(ArmAbcdefIn, d) == 20 && offsetof(ArmAbcdefIn, e) == 24);
static_assert(offsetof(ArmAbcdefIn, f) == 32 && offsetof(ArmAbcdefIn, status) == 40);

}  // namespace qxVelmarQXFgenPlugin::kernelBlocks
