#pragma once

#include <cstddef>
#include <string_view>

// Case-insensitive comparison of UTF-8 names (terminals, channels, models, keywords, registry keys).
// Texts compare as the lexicographic order of their code points after Unicode full case folding,
// applied to U+0041-U+0232, U+1E00-U+1E9B, U+2160-U+216F, U+24B6-U+24CF, U+FB00-U+FB06 and
// U+FF21-U+FF3A only ("straße" equals "STRASSE"; Greek and Cyrillic letters keep their case).
// Bytes that are not valid UTF-8 compare by their own values; nothing here fails or allocates, and
// every function may be called from any thread.
namespace qxsstutf8 {

inline constexpr std::size_t kMaxFoldedLength = 3;

// Decodes the code point at cursor and moves the cursor past it; never reads at or beyond end
// (cursor < end). Continuation bytes are not checked; a stray byte, or a sequence cut short by
// end, is one code point of its own value.
char32_t nextCodePoint(const unsigned char*& cursor, const unsigned char* end) noexcept;

// Writes the folding of codePoint (1 to 3 code points) and answers how many were written.
std::size_t foldCase(char32_t codePoint, char32_t (&folded)[kMaxFoldedLength]) noexcept;

// -1, 0 or 1 as [aBegin, aEnd) sorts before, equal to or after [bBegin, bEnd). Texts may hold NUL.
int compareIgnoringCase(const char* aBegin, const char* aEnd, const char* bBegin, const char* bEnd) noexcept;
int compareIgnoringCase(std::string_view a, std::string_view b) noexcept;
// Zero-terminated texts.
int compareIgnoringCase(const char* a, const char* b) noexcept;

// The ordering of every name-keyed map: true when a sorts before b ignoring case. Transparent, so
// maps keyed by std::string can be searched with a std::string_view or a C text.
struct less {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept {
        return compareIgnoringCase(a, b) < 0;
    }
};

}  // namespace qxsstutf8
