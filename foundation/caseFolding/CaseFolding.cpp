/*
 * Compares texts in two stages. A table folds ASCII byte by byte; at the first position where
 * either text has a non-ASCII byte, a reader on each side takes over, decoding and folding one
 * code point at a time. The handover can start mid-text because everything before it was ASCII and
 * folded equal, so both positions begin a code point. The zero-terminated overload runs its own
 * ASCII pass and measures the texts only at the handover.
 */
#include "foundation/caseFolding/CaseFolding.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "foundation/caseFolding/CaseFoldingTable.h"

namespace qxsstutf8 {
namespace {

constexpr std::array<unsigned char, 128> kAsciiFolding = [] {
    std::array<unsigned char, 128> table{};
    // Unsigned subtraction wraps for codes below 'A', so one comparison tests both ends: 'A' (65)
    // becomes 97, '@' (64) stays.
    for (unsigned c = 0; c < table.size(); ++c)
        table[c] = static_cast<unsigned char>(c - 'A' < 26u ? c + 32 : c);
    return table;
}();

// Bytes of a sequence after its lead byte, by the lead byte's top bits; -1 for a byte that leads none.
int continuationCount(unsigned char lead) {
    if (lead < 0x80)
        return 0;
    if ((lead & 0xE0) == 0xC0)
        return 1;
    if ((lead & 0xF0) == 0xE0)
        return 2;
    if ((lead & 0xF8) == 0xF0)
        return 3;
    return -1;
}

// The folded code points of one text, read one at a time.
class FoldedReader {
public:
    FoldedReader(const unsigned char* begin, const unsigned char* end) : cursor_(begin), end_(end) {
        refill();
    }

    bool exhausted() const { return fill_ == 0; }
    char32_t current() const { return folded_[index_]; }
    void advance() {
        if (++index_ == fill_)
            refill();
    }

private:
    // A fill of 0 marks the end of the text, so foldCase must give at least one code point for
    // each one decoded.
    void refill() {
        index_ = 0;
        fill_ = cursor_ == end_ ? 0 : foldCase(nextCodePoint(cursor_, end_), folded_);
    }

    const unsigned char* cursor_;
    const unsigned char* end_;
    char32_t folded_[kMaxFoldedLength] = {};
    std::size_t fill_ = 0;
    std::size_t index_ = 0;
};

int compareFolded(const unsigned char* a, const unsigned char* aEnd, const unsigned char* b,
                  const unsigned char* bEnd) {
    FoldedReader left(a, aEnd);
    FoldedReader right(b, bEnd);
    for (;;) {
        if (left.exhausted())
            return right.exhausted() ? 0 : -1;
        if (right.exhausted())
            return 1;
        // The readers may stand at different source positions: one "ß" supplies two folded
        // letters, while "SS" on the other side is decoded twice.
        if (left.current() != right.current())
            return left.current() < right.current() ? -1 : 1;
        left.advance();
        right.advance();
    }
}

// Narrowing a length difference to int could lose its sign, so only the sign is returned.
int sign(std::ptrdiff_t value) {
    return (value > 0) - (value < 0);
}

}  // namespace

char32_t nextCodePoint(const unsigned char*& cursor, const unsigned char* end) noexcept {
    const unsigned char lead = *cursor++;
    const int count = continuationCount(lead);
    // ASCII (0) and bytes that lead nothing (-1) share this exit. For a sequence cut short only
    // the lead byte is consumed; the bytes after it are decoded by later calls.
    if (count <= 0 || end - cursor < count)
        return lead;
    static constexpr unsigned char kLeadMask[] = {0x7F, 0x1F, 0x0F, 0x07};
    // The mask keeps the lead byte's payload, and each further byte adds six bits: C3 9F gives 3,
    // then 3 * 64 + 0x1F = 0xDF.
    char32_t value = lead & kLeadMask[count];
    for (int i = 0; i < count; ++i)
        value = (value << 6) | (*cursor++ & 0x3F);
    return value;
}

std::size_t foldCase(char32_t codePoint, char32_t (&folded)[kMaxFoldedLength]) noexcept {
    for (const detail::FoldRange& range : detail::kFoldRanges) {
        // Stopping early relies on the ranges being in ascending order.
        if (codePoint < range.first)
            break;
        if (codePoint > range.last)
            continue;
        // Entries lie flat, width places each: at width 2, the third code point of a range starts
        // at offset 4.
        const char32_t* entry = range.entries + (codePoint - range.first) * range.width;
        std::size_t count = 0;
        while (count < range.width && entry[count] != 0) {
            folded[count] = entry[count];
            ++count;
        }
        return count;
    }
    folded[0] = codePoint;
    return 1;
}

int compareIgnoringCase(const char* aBegin, const char* aEnd, const char* bBegin, const char* bEnd) noexcept {
    const auto* a = reinterpret_cast<const unsigned char*>(aBegin);
    const auto* b = reinterpret_cast<const unsigned char*>(bBegin);
    const std::ptrdiff_t aLength = aEnd - aBegin;
    const std::ptrdiff_t bLength = bEnd - bBegin;
    // The test for length 0 keeps memcmp away from the null pointers an empty string_view may
    // hold.
    if (aLength == bLength && (aLength == 0 || std::memcmp(a, b, static_cast<std::size_t>(aLength)) == 0))
        return 0;

    // ASCII folds byte for byte; the general path takes over at the first byte that is not ASCII.
    const std::ptrdiff_t common = std::min(aLength, bLength);
    std::ptrdiff_t i = 0;
    for (; i < common; ++i) {
        const unsigned char ca = a[i];
        const unsigned char cb = b[i];
        // The OR has its top bit set when either byte is not ASCII.
        if ((ca | cb) >= 0x80)
            return compareFolded(a + i, a + aLength, b + i, b + bLength);
        const unsigned char fa = kAsciiFolding[ca];
        const unsigned char fb = kAsciiFolding[cb];
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    // Equal so far: every code point left on the longer side folds to at least one more.
    return sign(aLength - bLength);
}

int compareIgnoringCase(std::string_view a, std::string_view b) noexcept {
    return compareIgnoringCase(a.data(), a.data() + a.size(), b.data(), b.data() + b.size());
}

int compareIgnoringCase(const char* a, const char* b) noexcept {
    // The same ASCII path without measuring the texts first.
    for (;; ++a, ++b) {
        const auto ca = static_cast<unsigned char>(*a);
        const auto cb = static_cast<unsigned char>(*b);
        if ((ca | cb) >= 0x80)
            return compareIgnoringCase(std::string_view(a), std::string_view(b));
        const unsigned char fa = kAsciiFolding[ca];
        const unsigned char fb = kAsciiFolding[cb];
        if (fa != fb)
            return fa < fb ? -1 : 1;
        // Both bytes fold alike here, so 0 means both texts end together; a shorter text has
        // already returned, as its terminator sorts below every other byte.
        if (fa == 0)
            return 0;
    }
}

}  // namespace qxsstutf8
