/*
 * Encodes wide characters as UTF-8, taking the sequence length from the size of the value.
 * WideToUtf8Length measures with the same encodeUtf8Sequence that WideToUtf8 writes with, and both
 * count an unencodable value as one byte, so the measured size fits the same text exactly. Neither
 * makes room for a terminator.
 */
#include "foundation/qxhtl/dsc/WideToUtf8.h"

#include "foundation/qxhtl/dsc/Exceptions.h"

namespace qx::dsc {
namespace {

constexpr char kWideToUtf8Unit[] = "qx/dsc/WideToUtf8";

// Sequence length by value: the first limit above the value gives the length (index + 1).
constexpr std::uint32_t kLimits[] = {0x80, 0x800, 0x10000, 0x200000, 0x4000000, 0x80000000};
constexpr std::uint8_t kLeadMarkers[] = {0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};

int sequenceLength(std::uint32_t value) {
    for (int i = 0; i < 6; ++i) {
        if (value < kLimits[i])
            return i + 1;
    }
    return kInvalidValue;
}

}  // namespace

int encodeUtf8Sequence(char* out, const char* outEnd, std::uint32_t value, bool lengthOnly) {
    const int length = sequenceLength(value);
    // Returns before out is touched, which is why measuring may pass null pointers.
    if (length == kInvalidValue || lengthOnly)
        return length;
    if (outEnd - out < length)
        return kSequenceDoesNotFit;
    // Fills from the last byte back, six bits each, leaving the top bits for the lead byte: 0x20AC
    // gives AC, then 82, then the lead E2.
    for (int i = length - 1; i > 0; --i) {
        out[i] = static_cast<char>(0x80 | (value & 0x3F));
        value >>= 6;
    }
    out[0] = static_cast<char>(kLeadMarkers[length - 1] | value);
    return length;
}

std::size_t WideToUtf8(const wchar_t* p, const wchar_t* end, char* out, char* outEnd) {
    if (!out || outEnd < out)
        throw exception::InvalidArgument(kWideToUtf8Unit, 235);
    char* const outBegin = out;
    for (; p && p < end && out < outEnd; ++p) {
        const int length = encodeUtf8Sequence(out, outEnd, static_cast<std::uint32_t>(*p), false);
        // When the sequence does not fit, p still points at its character, so the check after the
        // loop throws.
        if (length == kSequenceDoesNotFit)
            break;
        if (length == kInvalidValue) {
            *out++ = '?';
        } else {
            out += length;
        }
    }
    if (p && p < end)
        throw exception::BufferOverflow(kWideToUtf8Unit, 267);
    return static_cast<std::size_t>(out - outBegin);
}

std::size_t WideToUtf8Length(const wchar_t* text) {
    std::size_t total = 0;
    for (; text && *text; ++text) {
        const int length = encodeUtf8Sequence(nullptr, nullptr, static_cast<std::uint32_t>(*text), true);
        total += length == kInvalidValue ? 1 : static_cast<std::size_t>(length);
    }
    return total;
}

}  // namespace qx::dsc
