#pragma once

#include <cstdint>

namespace qxerr {

// The call site that a defaulted argument `where = SourceLocation::current()` captures, as
// std::source_location does; that one needs a builtin that clang 14 lacks, these builtins both
// compilers have.
class SourceLocation {
public:
    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            std::uint_least32_t line = __builtin_LINE()) noexcept {
        return SourceLocation(file, line);
    }

    constexpr const char* file_name() const noexcept { return file_; }
    constexpr std::uint_least32_t line() const noexcept { return line_; }

private:
    constexpr SourceLocation(const char* file, std::uint_least32_t line) noexcept
        : file_(file), line_(line) {}

    const char* file_;
    std::uint_least32_t line_;
};

}  // namespace qxerr
