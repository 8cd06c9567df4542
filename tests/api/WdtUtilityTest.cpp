// Reading a waveform-data-type object through the one operation of it the driver uses.
#include "api/WdtUtility.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "foundation/qxerr/Exception.h"
#include "foundation/sysapicpp/HResultException.h"
#include "tests/support/RaisedException.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using ::testing::HasSubstr;

// An object laid out as the caller's: its table first, the describing operation at index 18.
struct DescribedWaveform {
    static std::int32_t describe(WdtWaveformInterface* self, std::int32_t request, WdtDescription* record) {
        auto& waveform = *reinterpret_cast<DescribedWaveform*>(self);
        waveform.request = request;
        waveform.recordWasZeroed = record->reserved0[3] == 0 && record->reserved3[23] == 0;
        record->dT = waveform.dT;
        record->sampleCount = 3;
        record->samples = waveform.samples;
        return waveform.result;
    }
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
    for (double dT : {1e-6, -0.5, std::numeric_limits<double>::quiet_NaN()}) {
        DescribedWaveform waveform;
        waveform.dT = dT;
        WdtDescription description;
        std::memset(&description, 0x5A, sizeof description);
        double rate = 0.0;
        std::uint32_t count = 0;
        EXPECT_EQ(readWdtArgument(description, waveform.object(), true, rate, count), waveform.samples);
        EXPECT_EQ(waveform.request, 1);
        EXPECT_TRUE(waveform.recordWasZeroed);
        EXPECT_EQ(count, 3u);
        if (std::isnan(dT))
            EXPECT_TRUE(std::isnan(rate)) << "a NaN interval is not 0.0";
        else
            EXPECT_DOUBLE_EQ(rate, 1.0 / dT);
    }
}

TEST(WdtUtility, AZeroIntervalIsRefusedNamingDTOnlyWhenTheRateIsRequired) {
    DescribedWaveform waveform;
    WdtDescription description;
    double rate = -1.0;
    std::uint32_t count = 0;
    EXPECT_EQ(readWdtArgument(description, waveform.object(), false, rate, count), waveform.samples);
    EXPECT_EQ(rate, 0.0);
    const qxtest::Raised refused =
        qxtest::raisedBy([&] { readWdtArgument(description, waveform.object(), true, rate, count); });
    EXPECT_EQ(refused.code, static_cast<std::int32_t>(0xBFFA0010));
    EXPECT_THAT(refused.detail, HasSubstr(R"("usage":"kUsageTypeParameterName","value":"dT")"));
    EXPECT_THAT(refused.detail, HasSubstr(R"("usage":"kUsageTypeInvalidValue")"));
}

TEST(WdtUtility, ARefusalOfTheObjectCarriesItsResultAndTheReadingSite) {
    DescribedWaveform waveform;
    waveform.result = -2147467259;
    WdtDescription description;
    double rate = 0.0;
    std::uint32_t count = 0;
    try {
        readWdtArgument(description, waveform.object(), false, rate, count);
        FAIL() << "accepted";
    } catch (const sysapicpp::HResultException& e) {
        EXPECT_EQ(e.hresult(), -2147467259);
        EXPECT_THAT(e.detail(), HasSubstr(R"("file":"source/qxVelmarQXFgenPlugin/utilities/WdtUtility")"));
        EXPECT_THAT(e.detail(), HasSubstr(R"("line":30)"));
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
