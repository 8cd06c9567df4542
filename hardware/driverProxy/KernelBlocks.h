#pragma once

#include <cstddef>
#include <cstdint>

// Block shapes that methods of every command group share. Input blocks carry the caller's status code,
// output blocks the kernel's; padding is spelled out and starts at zero.
namespace qxVelmarQXFgenPlugin::kernelBlocks {

struct StatusIn {
    std::int32_t status = 0;
};

struct ValueIn {
    std::uint32_t value = 0;
    std::int32_t status = 0;
};

struct TwoValuesIn {
    std::uint32_t value = 0;
    std::uint32_t value2 = 0;
    std::int32_t status = 0;
};

struct KernelStatusOut {
    std::int32_t kstatus = 0;
};

struct U32Out {
    std::uint32_t result = 0;
    std::int32_t kstatus = 0;
};

struct U64Out {
    std::uint64_t result = 0;
    std::int32_t kstatus = 0;
    std::uint32_t reserved = 0;
};

static_assert(sizeof(StatusIn) == 4);
static_assert(sizeof(ValueIn) == 8 && offsetof(ValueIn, status) == 4);
static_assert(sizeof(TwoValuesIn) == 12 && offsetof(TwoValuesIn, status) == 8);
static_assert(sizeof(KernelStatusOut) == 4);
static_assert(sizeof(U32Out) == 8 && offsetof(U32Out, kstatus) == 4);
static_assert(sizeof(U64Out) == 16 && offsetof(U64Out, kstatus) == 8);

}  // namespace qxVelmarQXFgenPlugin::kernelBlocks
