/*
 * Computes a 32-bit hash of a byte string by choosing one of four routines by length. The short
 * routines read a few words, which may overlap, and chain them through mur; the long one mixes the
 * tail first and then blocks of 20 bytes into three lanes. Arithmetic is unsigned and wraps modulo
 * 2^32, which the result depends on. There is no state between calls.
 */
#include "hardware/driverProxy/CityHash32.h"

#include <bit>
#include <cstring>
#include <utility>

namespace qxVelmarQXFgenPlugin {
namespace {

constexpr std::uint32_t c1 = 0xcc9e2d51;
constexpr std::uint32_t c2 = 0x1b873593;
constexpr std::uint32_t kMix = 0xe6546b64;

// Words are little-endian whatever the host; this code only ever runs on x86-64, so a plain copy does.
static_assert(std::endian::native == std::endian::little);

// The copy allows p at any alignment; the caller must make sure that four bytes are readable
// there.
std::uint32_t fetch32(const char* p) {
    std::uint32_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

std::uint32_t rotate32(std::uint32_t value, int shift) {
    return std::rotr(value, shift);
}

// Each step can be inverted, so two different states never become equal here; the shifts carry
// high bits down into the low ones.
std::uint32_t fmix(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x85ebca6b;
    h ^= h >> 13;
    h *= 0xc2b2ae35;
    h ^= h >> 16;
    return h;
}

std::uint32_t scramble(std::uint32_t a) {
    return rotate32(a * c1, 17) * c2;
}

std::uint32_t mixStep(std::uint32_t h, int rotation) {
    return rotate32(h, rotation) * 5 + kMix;
}

// Order matters: a is the word taken in and h the running state, so swapping them gives another
// hash.
std::uint32_t mur(std::uint32_t a, std::uint32_t h) {
    return mixStep(h ^ scramble(a), 19);
}

// With length 0 the loop reads nothing, so data may then be null; b stays 0 and c stays 9.
std::uint32_t hashLen0to4(const char* s, std::size_t length) {
    std::uint32_t b = 0;
    std::uint32_t c = 9;
    for (std::size_t i = 0; i < length; ++i) {
        // The published function takes the bytes as signed characters.
        const auto v = static_cast<std::int32_t>(static_cast<signed char>(s[i]));
        // Sign extension makes byte 0xFF add 0xFFFFFFFF, which is minus 1 modulo 2^32, where an
        // unsigned byte would add 255.
        b = b * c1 + static_cast<std::uint32_t>(v);
        c ^= b;
    }
    return fmix(mur(b, mur(static_cast<std::uint32_t>(length), c)));
}

// Needs at least 4 bytes for the read that ends at the last byte; for length 5 the first and last
// words overlap in three bytes.
std::uint32_t hashLen5to12(const char* s, std::size_t length) {
    const auto len = static_cast<std::uint32_t>(length);
    std::uint32_t a = len;
    std::uint32_t b = len * 5;
    std::uint32_t c = 9;
    const std::uint32_t d = b;
    a += fetch32(s);
    b += fetch32(s + length - 4);
    // The offset is 0 for lengths 5 to 7 and 4 for 8 to 12, so the read stays inside: length 8
    // reads bytes 4 to 7.
    c += fetch32(s + ((length >> 1) & 4));
    return fmix(mur(c, mur(b, mur(a, d))));
}

// Six words cover the input with overlaps. For length 13 they start at 2, 4, 5, 6, 0 and 9; for
// length 24 at 8, 4, 16, 12, 0 and 20. The address s - 4 + 6 at length 13 is why shorter input
// must not come here.
std::uint32_t hashLen13to24(const char* s, std::size_t length) {
    const std::uint32_t a = fetch32(s - 4 + (length >> 1));
    const std::uint32_t b = fetch32(s + 4);
    const std::uint32_t c = fetch32(s + length - 8);
    const std::uint32_t d = fetch32(s + (length >> 1));
    const std::uint32_t e = fetch32(s);
    const std::uint32_t f = fetch32(s + length - 4);
    const auto h = static_cast<std::uint32_t>(length);
    return fmix(mur(f, mur(e, mur(d, mur(c, mur(b, mur(a, h)))))));
}

// The last 20 bytes go into the three lanes before the loop, while s still points to the start;
// the loop moves s, so these reads must come first.
std::uint32_t hashLongerThan24(const char* s, std::size_t length) {
    std::uint32_t h = static_cast<std::uint32_t>(length);
    std::uint32_t g = c1 * h;
    std::uint32_t f = g;
    h = mixStep(h ^ scramble(fetch32(s + length - 4)), 19);
    h = mixStep(h ^ scramble(fetch32(s + length - 16)), 19);
    g = mixStep(g ^ scramble(fetch32(s + length - 8)), 19);
    g = mixStep(g ^ scramble(fetch32(s + length - 12)), 19);
    f = mixStep(f + scramble(fetch32(s + length - 20)), 19);
    // The minus 1 leaves 1 to 20 bytes to the tail reads above: length 40 gives one block, length
    // 41 gives two.
    for (std::size_t blocks = (length - 1) / 20; blocks != 0; --blocks, s += 20) {
        const std::uint32_t a0 = scramble(fetch32(s));
        const std::uint32_t a1 = fetch32(s + 4);
        const std::uint32_t a2 = scramble(fetch32(s + 8));
        const std::uint32_t a3 = scramble(fetch32(s + 12));
        const std::uint32_t a4 = fetch32(s + 16);
        h = mixStep(h ^ a0, 18);
        f = rotate32(f + a1, 19) * c1;
        g = mixStep(g + a2, 18);
        h = mixStep(h ^ (a3 + a1), 19);
        // g takes in a4 before h does, and f takes a0 only after its own rotation; these
        // statements read values that earlier ones wrote, so they can't be reordered.
        g = __builtin_bswap32(g ^ a4) * 5;
        h = __builtin_bswap32(h + a4 * 5);
        f += a0;
        // The published rotation of the three lanes: (f, h, g) takes the values of (g, f, h).
        std::swap(f, h);
        std::swap(f, g);
    }
    // g and f are mixed on their own first and then folded into h, g before f.
    g = rotate32(rotate32(g, 11) * c1, 17) * c1;
    f = rotate32(rotate32(f, 11) * c1, 17) * c1;
    h = mixStep(h + g, 19);
    h = rotate32(h, 17) * c1;
    h = mixStep(h + f, 19);
    return rotate32(h, 17) * c1;
}

}  // namespace

// The limits are inclusive and also guard the reads: each routine relies on the minimum length
// that the tests before it have established.
std::uint32_t cityHash32(const char* data, std::size_t length) {
    if (length <= 4)
        return hashLen0to4(data, length);
    if (length <= 12)
        return hashLen5to12(data, length);
    if (length <= 24)
        return hashLen13to24(data, length);
    return hashLongerThan24(data, length);
}

}  // namespace qxVelmarQXFgenPlugin
