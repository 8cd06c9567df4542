// Reading a waveform-data-type object through the one operation of it the driver uses.
#include "api/WdtUtility.h"

#include <gmock/gmock.h>

#include <cstring>
#include <limits>

#include "foundation/qxerr/Exception.h"
#include "tests/support/RaisedException.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using ::testing::HasSubstr;

// An object laid out as the caller's: its table first, the describing operation at index 18.
struct DescribedWaveform {
    // Stands in for the caller's operation and notes what it was given. The cast back from the
    // header is valid because the header is the object's first member.
    static std::int32_t describe(WdtWaveformInterface* self, std::int32_t request, WdtDescription* record) {
        auto& waveform = *reinterpret_cast<DescribedWaveform*>(self);
        waveform.request = request;
        // Has to be read before the record is filled. The last elements of two reserved arrays are
        // sampled as evidence that the whole record was cleared.
        waveform.recordWasZeroed = record->reserved0[3] == 0 && record->reserved3[23] == 0;
        record->dT = waveform.dT;
        record->sampleCount = 3;
        record->samples = waveform.samples;
        // The record is filled even when the result reports a refusal, so the result alone has to
        // make the reader refuse.
        return waveform.result;
    }
    // Eighteen null entries put describe at index 18. A call through any other slot would go
    // through a null pointer.
    static constexpr WdtDescribeOperation kTable[kWdtDescribeSlot + 1] = {
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &describe};

    WdtWaveformInterface* object() { return &header; }

    WdtWaveformInterface header{kTable};
    double dT = 0.0;
    std::int32_t result = 0;
    std::int32_t request = 0;
    bool recordWasZeroed = false;
    double samples[3] = {0.0, 0.5, -0.5};
};

TEST(WdtUtility, TheIntervalBecomesTheRateAndTheSamplesAreHandedOn) {
    for (double dT : {1e-6, 0.5}) {
        DescribedWaveform waveform;
        waveform.dT = dT;
        WdtDescription description;
        // Fills the record with a nonzero pattern, so recordWasZeroed can be true only if
        // readWdtArgument clears it before asking the object.
        std::memset(&description, 0x5A, sizeof description);
        double rate = 0.0;
        std::uint32_t count = 0;
        // Compares pointers, not values: the result has to be the object's own array, not a copy.
        EXPECT_EQ(readWdtArgument(description, waveform.object(), true, rate, count), waveform.samples);
        EXPECT_EQ(waveform.request, 1);
        EXPECT_TRUE(waveform.recordWasZeroed);
        EXPECT_EQ(count, 3u);
        // An interval of 1e-6 has to give a rate of 1e6, and 0.5 a rate of 2.
        EXPECT_DOUBLE_EQ(rate, 1.0 / dT);
    }
}

TEST(WdtUtility, AnIntervalThatIsNoPositiveNumberIsRefusedNamingDTOnlyWhenTheRateIsRequired) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // Infinity and NaN need their own cases: 1 / infinity is a harmless-looking 0, and NaN makes
    // every ordered comparison false, so a check for dT <= 0 alone would let it through.
    for (double dT : {0.0, -0.5, -kInfinity, kInfinity, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(dT);
        DescribedWaveform waveform;
        waveform.dT = dT;
        WdtDescription description;
        // Starts at a value that is no valid answer, so the 0.0 expected below must have been
        // written by the call.
        double rate = -1.0;
        std::uint32_t count = 0;
        // With the rate not required, the same bad interval is no error: the samples still come
        // back and the rate reads 0.
        EXPECT_EQ(readWdtArgument(description, waveform.object(), false, rate, count), waveform.samples);
        EXPECT_EQ(rate, 0.0);
        const qxtest::Raised refused =
            qxtest::raisedBy([&] { readWdtArgument(description, waveform.object(), true, rate, count); });
        EXPECT_EQ(refused.code, static_cast<std::int32_t>(0xBFFA0010));
        EXPECT_THAT(refused.detail, HasSubstr(R"("usage":"kUsageTypeParameterName","value":"dT")"));
        EXPECT_THAT(refused.detail, HasSubstr(R"("usage":"kUsageTypeInvalidValue")"));
    }
}

TEST(WdtUtility, ARefusalOfTheObjectIsTheCallersNamingTheObjectAndItsResult) {
    DescribedWaveform waveform;
    // The interval stays at its default 0.0, which is accepted when the rate is not required, so
    // only this result can cause the refusal.
    waveform.result = -1;
    WdtDescription description;
    double rate = 0.0;
    std::uint32_t count = 0;
    const qxtest::Raised refused =
        qxtest::raisedBy([&] { readWdtArgument(description, waveform.object(), false, rate, count); });
    EXPECT_EQ(refused.code, static_cast<std::int32_t>(0xBFFA0010));
    EXPECT_THAT(refused.detail, HasSubstr(R"("usage":"kUsageTypeParameterName","value":"waveformPtr")"));
    // The comma after -1 ends the number, so a longer value such as -10 would not match.
    EXPECT_THAT(refused.detail, HasSubstr(R"("usage":"kUsageTypeInvalidValue","value":-1,)"));
}

TEST(WdtUtility, OnlyTrueAndFalseSayWhetherTheRateIsUsed) {
    EXPECT_TRUE(usesRateOfWaveform(VI_TRUE));
    EXPECT_FALSE(usesRateOfWaveform(VI_FALSE));
    // Other nonzero values are refused rather than taken as true, and the refusal names the
    // parameter.
    for (ViBoolean flag : {ViBoolean{2}, ViBoolean{255}}) {
        const qxtest::Raised refused = qxtest::raisedBy([&] { usesRateOfWaveform(flag); });
        EXPECT_EQ(refused.code, static_cast<std::int32_t>(0xBFFA0010)) << int{flag};
        EXPECT_THAT(refused.detail,
                    HasSubstr(R"("usage":"kUsageTypeParameterName","value":"useRateFromWaveform")"));
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
