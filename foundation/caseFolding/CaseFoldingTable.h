#pragma once

#include <cstddef>
#include <cstdint>

namespace qxsstutf8::detail {

// One range of code points that the name comparison folds: `width` code points per entry (unused
// places 0), one entry per code point from first to last. Constant data, generated from Unicode's
// CaseFolding.txt by generate_case_folding.py.
struct FoldRange {
    char32_t first;
    char32_t last;
    std::uint8_t width;
    const char32_t* entries;
};

inline constexpr std::size_t kFoldRangeCount = 6;
extern const FoldRange kFoldRanges[kFoldRangeCount];

}  // namespace qxsstutf8::detail
