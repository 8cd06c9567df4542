#pragma once

#include <cstddef>
#include <cstdint>

// A fixed-point value as the hardware's registers hold it: raw bits and their format. The value is
// bits * 2^(integerWordLength - wordLength); for a signed format the bits hold the value sign-extended
// to 64 bits. Also the 16-byte wire form of the kernel-driver records (bits, format, 4 bytes padding).
// A plain value type without shared state; only the assertion hook is process-wide.
struct FXP {
    struct Format {
        bool isSigned;
        std::uint8_t wordLength;         // 1 to 64
        std::int16_t integerWordLength;  // may be negative or exceed wordLength

        constexpr Format() : isSigned(false), wordLength(1), integerWordLength(1) {}
        constexpr Format(bool isSigned_, std::uint8_t wordLength_, std::int16_t integerWordLength_)
            : isSigned(isSigned_), wordLength(wordLength_), integerWordLength(integerWordLength_) {}

        friend bool operator==(const Format&, const Format&) = default;
    };

    // Receives each failed range check (source, line, condition text, message). None is installed
    // unless a caller installs one; without a hook the checks report nothing and never stop a conversion.
    using AssertionHook = void (*)(const char* file, int line, const char* condition, const char* message);

    std::uint64_t bits = 0;
    Format format;

    constexpr FXP() = default;
    explicit constexpr FXP(std::uint64_t bits_) : bits(bits_) {}
    constexpr FXP(std::uint64_t bits_, Format format_) : bits(bits_), format(format_) {}

    static double toDouble(const FXP& value);
    double toDouble() const { return toDouble(*this); }

    // Answers the previous hook. Install before any other thread converts.
    static AssertionHook setAssertionHook(AssertionHook hook);

    friend bool operator==(const FXP&, const FXP&) = default;
};

static_assert(sizeof(FXP::Format) == 4);
static_assert(offsetof(FXP::Format, isSigned) == 0);
static_assert(offsetof(FXP::Format, wordLength) == 1);
static_assert(offsetof(FXP::Format, integerWordLength) == 2);
static_assert(sizeof(FXP) == 16);
static_assert(offsetof(FXP, bits) == 0);
static_assert(offsetof(FXP, format) == 8);
