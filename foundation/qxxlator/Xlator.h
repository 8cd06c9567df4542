#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/qxerr/Status.h"

namespace qxxlator {

// The caller's allocation callback for translator results: allocate(old, newSize, context, status)
// answers memory of newSize bytes (null on failure, reported into the status); size 0 frees.
using AllocateText = void* (*)(void* old, std::size_t newSize, void* context, qxerr::Status* status);

struct Xlator;
using DestroyXlatorFn = void (*)(Xlator* xlator);
using GetStaticDescFn = char* (*)(Xlator* xlator, std::int32_t code, std::uint32_t language,
                                  AllocateText allocate, void* context, qxerr::Status* status);
using GetDynamicDescFn = char* (*)(Xlator* xlator, const char* detailJson, std::uint32_t language,
                                   const char* format, AllocateText allocate, void* context,
                                   qxerr::Status* status);

// A translator's operation record. Shared with the outside translator manager, so its layout is a
// binary contract; a null operation is one the translator does not offer.
struct Xlator {
    std::uint64_t size;
    DestroyXlatorFn destroy;
    GetStaticDescFn getStaticDesc;
    GetDynamicDescFn getDynamicDesc;
};

static_assert(sizeof(Xlator) == 32);
static_assert(offsetof(Xlator, size) == 0);
static_assert(offsetof(Xlator, destroy) == 8);
static_assert(offsetof(Xlator, getStaticDesc) == 16);
static_assert(offsetof(Xlator, getDynamicDesc) == 24);

inline constexpr std::uint64_t kXlatorRecordSize = sizeof(Xlator);

// Message language argument: language index in bits 0 to 7, development environment in bits 8 to 11.
constexpr std::uint32_t languageIndexOf(std::uint32_t language) {
    return language & 0xFFu;
}
constexpr std::uint32_t environmentIndexOf(std::uint32_t language) {
    return (language >> 8) & 0xFu;
}

// The library's own allocation callback: frees for size 0, reallocates without report when given no
// status, does nothing when the status holds an error, reports a failure as -52000.
void* reallocText(void* old, std::size_t newSize, void* context, qxerr::Status* status);

// Copies text into memory from `allocate`, terminated; null when allocation failed.
char* copyText(const char* text, std::size_t length, AllocateText allocate, void* context,
               qxerr::Status* status);

}  // namespace qxxlator
