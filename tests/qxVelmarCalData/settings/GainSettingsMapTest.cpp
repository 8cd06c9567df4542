/*
 * Checks the mapping between the four attenuator settings and a single attenuation code from 0 to
 * 319, in both directions. Encoding adds a coarse base, 16 per medium setting and a fine step, and
 * refuses settings that are out of range. Decoding returns one fixed form for each code, so code
 * to settings to code is exact, while several settings may share one code.
 */
#include <cstdint>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "qxVelmarCalData/settings/GainSettingsMap.h"
#include "tests/qxVelmarCalData/CalDataTestSupport.h"

namespace qxvelmarcaldata {
namespace {

using qxvelmarkbdtypes::AfeGainSettings;
using testing::afeSetting;
using ::testing::HasSubstr;

struct EncodingCase {
    AfeGainSettings settings;
    std::uint64_t code;
};

TEST(GainSettingsMapTest, EncodesCoarseBaseMediumAndFineStep) {
    // The rows fit a fine step of 5 times the third setting plus half the fourth, rounded down. So
    // (3, 2, 2, 8) is 160 + 32 + 10 + 4 = 206, and a fourth setting of 1 adds nothing. Coarse 0
    // and 1 share base 0.
    const EncodingCase cases[] = {
        {afeSetting(0, 0, 0, 0), 0},   {afeSetting(1, 0, 0, 0), 0}, {afeSetting(4, 4, 3, 0), 319},
        {afeSetting(2, 1, 0, 4), 98},  {afeSetting(0, 0, 0, 1), 0}, {afeSetting(0, 0, 1, 3), 6},
        {afeSetting(3, 2, 2, 8), 206},
    };
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(GainSettingsMap::getAttenuationCode(c.settings), c.code);
    }
}

struct RefusalCase {
    AfeGainSettings settings;
    const char* comment;
};

TEST(GainSettingsMapTest, OutOfRangeSettingsAreRefusedCoarseFirst) {
    // (0, 0, 3, 2) makes fine step 16, one past the last. In the final row medium and fine are
    // both wrong and medium is reported, so the checks run coarse, medium, fine.
    const RefusalCase cases[] = {
        {afeSetting(0, 0, 3, 2), "invalid fine attenuation"},
        {afeSetting(0, 0, 255, 255), "invalid fine attenuation"},
        {afeSetting(5, 0, 0, 0), "invalid coarse attenuation"},
        {afeSetting(9, 5, 9, 9), "invalid coarse attenuation"},
        {afeSetting(0xFFFFFFFF, 0, 0, 0), "invalid coarse attenuation"},
        {afeSetting(4, 5, 3, 2), "invalid medium attenuation"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.comment);
        const std::string detail =
            testing::detailOfFailure([&] { GainSettingsMap::getAttenuationCode(c.settings); }, 0xBFFA9178);
        EXPECT_THAT(detail, HasSubstr(std::string(R"({"type":"comment","comment":")") + c.comment + "\"}"));
        EXPECT_THAT(detail, HasSubstr(R"("error_constant":"qxzyl::kErrorSoftwareFault")"));
    }
}

TEST(GainSettingsMapTest, DecodingGivesCoarseOneToFourAndRoundTripsEveryCode) {
    // Code 0 decodes to coarse 1, never 0, so settings with coarse 0 do not survive a round trip.
    EXPECT_EQ(GainSettingsMap::getAttenuationConfiguration(0), afeSetting(1, 0, 0, 0));
    EXPECT_EQ(GainSettingsMap::getAttenuationConfiguration(319), afeSetting(4, 4, 3, 0));
    EXPECT_EQ(GainSettingsMap::getAttenuationConfiguration(37), afeSetting(1, 2, 1, 0));
    for (std::uint64_t code = 0; code < 320; ++code)
        EXPECT_EQ(GainSettingsMap::getAttenuationCode(GainSettingsMap::getAttenuationConfiguration(code)),
                  code);
}

TEST(GainSettingsMapTest, CodesBeyondTheLastBlockAreRefusedNotWrapped) {
    // 320 is the first code past the fourth block. The largest 64-bit value shows that big codes
    // are not cut down into the valid range.
    for (std::uint64_t code : {std::uint64_t{320}, std::uint64_t{400}, ~std::uint64_t{0}}) {
        SCOPED_TRACE(code);
        EXPECT_THAT(
            testing::detailOfFailure([&] { GainSettingsMap::getAttenuationConfiguration(code); }, 0xBFFA9178),
            HasSubstr("coarse attenuation config is wrong"));
    }
}

}  // namespace
}  // namespace qxvelmarcaldata
