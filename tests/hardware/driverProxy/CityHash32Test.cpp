#include "hardware/driverProxy/CityHash32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace qxVelmarQXFgenPlugin {
namespace {

// The pseudo-random bytes of the published CityHash test suite; its case i hashes i bytes from offset i*i.
std::vector<char> referenceTestData() {
    constexpr std::uint64_t k0 = 0xc3a5c85c97cb3171ULL;
    std::vector<char> data(1 << 17);
    std::uint64_t a = 9;
    std::uint64_t b = 777;
    for (std::size_t i = 0; i < data.size(); ++i) {
        a += b;
        b += a;
        a = (a ^ (a >> 41)) * k0;
        b = (b ^ (b >> 41)) * k0 + i;
        data[i] = static_cast<char>(static_cast<std::uint8_t>(b >> 37));
    }
    return data;
}

// Lengths across the four branches (0-4 with signed bytes, 5-12, 13-24, and the 20-byte block loop).
TEST(CityHash32Test, MatchesTheReferenceValues) {
    const std::vector<char> data = referenceTestData();
    const struct {
        std::size_t length;
        std::uint32_t hash;
    } cases[] = {
        {0, 0xdc56d17a},  {1, 0xf503511c},  {2, 0x240978f8},   {3, 0x93b874cd},
        {4, 0x9a53f059},  {5, 0x32a25720},  {8, 0xbba5941e},   {12, 0xda693b15},
        {13, 0xfb888aa0}, {17, 0xda74c434}, {24, 0xdc14cd44},  {25, 0xfba03800},
        {44, 0x22f23b01}, {45, 0x7240376b}, {100, 0x285a00c1}, {299, 0xb9a8d7b5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cityHash32(data.data() + c.length * c.length, c.length), c.hash) << "length " << c.length;
    }
}

TEST(CityHash32Test, HashesTextWithoutItsTerminator) {
    EXPECT_EQ(cityHash32(""), 0xdc56d17au);
    EXPECT_EQ(cityHash32("abc"), 0x2f635ec7u);
    EXPECT_EQ(cityHash32("password"), 0x42b669a8u);
    EXPECT_EQ(cityHash32("The quick brown fox jumps over the lazy dog"), 0xa339c810u);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
