#pragma once

#include <cstddef>
#include <cstdint>

namespace nQXAPALS100 {

// The platform layer's status record, passed by reference to every platform and kernel-driver
// operation. structureSize 216 marks the extended form; a smaller value is the short form, of which only
// structureSize and code are used. Same precedence rule as qxerr::Status, on 64-bit codes.
struct tStatus {
    static constexpr std::uint64_t kExtendedSize = 216;
    static constexpr std::size_t kComponentLength = 9;
    static constexpr std::size_t kFileLength = 100;
    static constexpr std::size_t kExtraCount = 10;

    std::uint64_t structureSize = kExtendedSize;
    std::int64_t code = 0;
    char component[kComponentLength + 1] = {};
    char file[kFileLength + 1] = {};
    std::int64_t line = 0;
    std::uint64_t extra[kExtraCount] = {};

    bool isExtended() const { return structureSize >= kExtendedSize; }
    bool isFatal() const { return code < 0; }
    bool isNotFatal() const { return code >= 0; }

    static bool setCode(tStatus& status, std::int64_t code, const char* component, const char* file,
                        std::int64_t line);
    static bool merge(tStatus& status, const tStatus& other);
    // Throws qxerr::Exception when the code is negative.
    static void throwIfError(const tStatus& status);
};

static_assert(sizeof(tStatus) == 216);
static_assert(offsetof(tStatus, code) == 8);
static_assert(offsetof(tStatus, component) == 16);
static_assert(offsetof(tStatus, file) == 26);
static_assert(offsetof(tStatus, line) == 128);
static_assert(offsetof(tStatus, extra) == 136);

}  // namespace nQXAPALS100
