/*
 * Decodes UTF-8 strictly, one sequence at a time. decodeUtf8Sequence looks up the lead byte in
 * kLeadRules, checks the remaining bytes against that row and builds the value; Utf8ToWideLength
 * and Utf8ToWide walk a range with it. Measuring validates as fully as decoding, so both passes
 * reject the same input.
 */
#include "foundation/qxhtl/dsc/Utf8ToWide.h"

#include <cstdint>

#include "foundation/qxhtl/dsc/Exceptions.h"

namespace qx::dsc {
namespace {

constexpr char kUtf8ToWideUnit[] = "qx/dsc/Utf8ToWide";

// How a lead byte opens a sequence: its length, the value bits it carries, the smallest second byte
// (overlong forms start lower) and the line reported when the sequence is refused.
struct LeadRule {
    std::uint8_t firstLead;
    std::uint8_t lastLead;
    // 0 marks a lead byte that is refused outright.
    std::uint8_t length;
    std::uint8_t valueMask;
    std::uint8_t minSecondByte;
    std::int32_t refusalLine;
};

constexpr LeadRule kLeadRules[] = {
    {0x00, 0x7F, 1, 0x7F, 0x00, 0},
    {0x80, 0xC1, 0, 0x00, 0x00, 62},  // continuation bytes and overlong
                                      // two-byte leads
    {0xC2, 0xDF, 2, 0x1F, 0x80, 62},
    {0xE0, 0xE0, 3, 0x0F, 0xA0, 76},
    {0xE1, 0xEF, 3, 0x0F, 0x80, 76},
    {0xF0, 0xF0, 4, 0x07, 0x90, 95},
    {0xF1, 0xF7, 4, 0x07, 0x80, 95},
    {0xF8, 0xF8, 5, 0x03, 0x88, 137},
    {0xF9, 0xFB, 5, 0x03, 0x80, 137},
    {0xFC, 0xFC, 6, 0x01, 0x84, 137},
    {0xFD, 0xFD, 6, 0x01, 0x80, 137},
    {0xFE, 0xFF, 0, 0x00, 0x00, 151},
};

const LeadRule& ruleFor(std::uint8_t lead) {
    for (const LeadRule& rule : kLeadRules) {
        // The rows ascend without gaps, so the first lastLead not below the byte picks its row:
        // 0xE5 passes over 0xE0 and stops at 0xEF.
        if (lead <= rule.lastLead)
            return rule;
    }
    return kLeadRules[0];  // unreachable: the rules cover every byte
}

bool isContinuation(std::uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::size_t decodeUtf8Sequence(wchar_t& out, const char* p, const char* end, bool lengthOnly) {
    out = 0;
    if (end - p < 1)
        throw exception::InvalidSequence(kUtf8ToWideUnit, 172);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(p);
    const LeadRule& rule = ruleFor(bytes[0]);
    if (rule.length == 0)
        throw exception::InvalidSequence(kUtf8ToWideUnit, rule.refusalLine);
    if (end - p < rule.length)
        throw exception::InvalidSequence(kUtf8ToWideUnit, 172);
    // Only the lower bound is tested here, the loop below tests the rest: E0 80 80 fails because
    // 0x80 < 0xA0, while E0 A0 80 passes.
    if (rule.length > 1 && bytes[1] < rule.minSecondByte)
        throw exception::InvalidSequence(kUtf8ToWideUnit, rule.refusalLine);
    std::uint32_t value = bytes[0] & rule.valueMask;
    for (std::size_t i = 1; i < rule.length; ++i) {
        if (!isContinuation(bytes[i]))
            throw exception::InvalidSequence(kUtf8ToWideUnit, rule.refusalLine);
        // E2 82 AC gives 0x02, then 0x82, then 0x20AC.
        value = (value << 6) | (bytes[i] & 0x3F);
    }
    if (!lengthOnly)
        out = static_cast<wchar_t>(value);
    return rule.length;
}

std::size_t Utf8ToWideLength(const char* p, const char* end) {
    if (!p)
        return 0;
    std::size_t count = 0;
    wchar_t ignored;
    while (p < end) {
        p += decodeUtf8Sequence(ignored, p, end, true);
        ++count;
    }
    return count;
}

std::size_t Utf8ToWide(const char* p, const char* end, wchar_t* out, wchar_t* outEnd) {
    if (!out || outEnd < out)
        throw exception::InvalidArgument(kUtf8ToWideUnit, 277);
    wchar_t* const outBegin = out;
    while (p && p < end && out < outEnd)
        p += decodeUtf8Sequence(*out++, p, end, false);
    // The output filled up first. The characters already decoded stay in it, and no terminator is
    // added on either outcome.
    if (p && p < end)
        throw exception::BufferOverflow(kUtf8ToWideUnit, 303);
    return static_cast<std::size_t>(out - outBegin);
}

}  // namespace qx::dsc
