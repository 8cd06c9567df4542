#include "foundation/qxhtl/Utf8Validation.h"

#include <cstdint>

namespace qxsstutf8 {
namespace {

// The lead bytes of one length and the range their second byte must lie in; every later byte of the
// sequence is a continuation byte 80-BF. Lead bytes listed nowhere (80-C1, F5-FF) start no sequence.
struct LeadRange {
    std::uint8_t firstLead;
    std::uint8_t lastLead;
    std::uint8_t length;
    std::uint8_t lowestSecond;
    std::uint8_t highestSecond;
};

constexpr LeadRange kLeadRanges[] = {
    {0x00, 0x7F, 1, 0x00, 0x00}, {0xC2, 0xDF, 2, 0x80, 0xBF},
    {0xE0, 0xE0, 3, 0xA0, 0xBF},                               // below A0: overlong
    {0xE1, 0xEC, 3, 0x80, 0xBF}, {0xED, 0xED, 3, 0x80, 0x9F},  // above 9F: surrogates
    {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},  // below 90: overlong
    {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},  // above 8F: beyond U+10FFFF
};

bool isContinuation(std::uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::size_t wellFormedSequenceLength(std::string_view text) noexcept {
    if (text.empty())
        return 0;
    const auto byteAt = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    for (const LeadRange& range : kLeadRanges) {
        if (byteAt(0) < range.firstLead || byteAt(0) > range.lastLead)
            continue;
        if (text.size() < range.length)
            return 0;
        if (range.length > 1 && (byteAt(1) < range.lowestSecond || byteAt(1) > range.highestSecond))
            return 0;
        for (std::size_t i = 2; i < range.length; ++i)
            if (!isContinuation(byteAt(i)))
                return 0;
        return range.length;
    }
    return 0;
}

bool isWellFormedUtf8(std::string_view text) noexcept {
    while (!text.empty()) {
        const std::size_t length = wellFormedSequenceLength(text);
        if (length == 0)
            return false;
        text.remove_prefix(length);
    }
    return true;
}

std::size_t prefixLengthAtSequenceStart(std::string_view text, std::size_t limit) noexcept {
    if (text.size() <= limit)
        return text.size();
    std::size_t cut = limit;
    while (cut > 0 && isContinuation(static_cast<std::uint8_t>(text[cut])))
        --cut;
    return cut;
}

}  // namespace qxsstutf8
