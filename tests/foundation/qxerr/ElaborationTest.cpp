/*
 * Builds translator data inside a status's JSON detail and compares the resulting text exactly.
 * The fixture raises an error, opens the translator's ordered list and hands out a builder whose
 * chained calls append entries to it. entriesOf then strips the fixed text around the list, so a
 * test states only its entries. Further cases cover reopening a list, a foreign translator, a
 * growing buffer, and the number format and attribute names that entries use.
 */
#include "foundation/qxerr/ElaborationBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "foundation/qxerr/AttributeDisplayName.h"

namespace qxerr {
namespace {

constexpr ErrorSite kElaborationSite{"f.cpp", 1, "qx6634qxfgenplugin", "E"};
// Repeats the values of kElaborationSite and stops just inside the open list, so a change to
// either constant needs the same change in the other.
constexpr char kPrefix[] =
    R"({"error_constant":"E","file":"f.cpp","line":1,"component":"qx6634qxfgenplugin",)"
    R"("translator":"zylator_qxFgen","translator_info":{"is_debug":"0","version":1,"ordered_data":[)";

std::string entriesOf(const Status& status) {
    std::string detail = status.detail;
    EXPECT_EQ(detail.rfind(kPrefix, 0), 0u) << detail;
    // The sizeof counts the terminator, hence the - 1. The last three characters, "]}}", close the
    // list, the translator info and the whole detail.
    return detail.substr(sizeof kPrefix - 1, detail.size() - (sizeof kPrefix - 1) - 3);
}

class ElaborationTest : public ::testing::Test {
protected:
    ElaborationBuilder raise() {
        // The code has to be set first, since this writes the detail in which the translator data
        // is opened.
        Status::setCodeWithConstant(status, -1, kElaborationSite);
        return openTranslatorData(status);
    }
    Status status;
};

TEST_F(ElaborationTest, UsageEntryKinds) {
    // An attribute identifier gets the attribute's display name as comment, or "Not Available" for
    // the unknown 42, while the same 1250001 under another usage gets none. Single 64-bit integers
    // are written as quoted text, but array elements stay bare numbers. For an enum, value_type
    // grows into an object that names the attribute the value belongs to.
    raise()
        .addUsageInt32("kUsageTypeAttributeIdentifier", 1250001)
        .addUsageInt32("kUsageTypeInvalidValue", 1250001)
        .addUsageInt32("kUsageTypeAttributeIdentifier", 42)
        .addUsageUInt64("kUsageTypeValue", 18446744073709551615ull)
        .addUsageUInt64Array("kUsageTypeValue", {18446744073709551615ull})
        .addUsageInt64("kUsageTypeValue", -5)
        .addUsageInt32Array("kUsageTypeValidValues", {1, -2})
        .addUsageUInt32("kUsageTypeIndex", 7u)
        .addComment("c")
        .addHeader("Invalid gain path")
        .addElaboration("kFgenSameOutputModeExpected")
        .addUsageEnum("kUsageTypeInvalidValue", 102, 1250001);
    EXPECT_EQ(
        entriesOf(status),
        R"({"type":"usage","usage":"kUsageTypeAttributeIdentifier","value":1250001,"value_type":"int32_t","comment":"Output Mode"},)"
        R"({"type":"usage","usage":"kUsageTypeInvalidValue","value":1250001,"value_type":"int32_t"},)"
        R"({"type":"usage","usage":"kUsageTypeAttributeIdentifier","value":42,"value_type":"int32_t","comment":"Not Available"},)"
        R"({"type":"usage","usage":"kUsageTypeValue","value":"18446744073709551615","value_type":"uint64_t"},)"
        R"({"type":"usage","usage":"kUsageTypeValue","value":[18446744073709551615],"value_type":"uint64_t"},)"
        R"({"type":"usage","usage":"kUsageTypeValue","value":"-5","value_type":"int64_t"},)"
        R"({"type":"usage","usage":"kUsageTypeValidValues","value":[1,-2],"value_type":"int32_t"},)"
        R"({"type":"usage","usage":"kUsageTypeIndex","value":7,"value_type":"uint32_t"},)"
        R"({"type":"comment","comment":"c"},)"
        R"({"type":"header","usage":"Invalid gain path"},)"
        R"({"type":"elaboration","usage":"kFgenSameOutputModeExpected"},)"
        R"({"type":"usage","usage":"kUsageTypeInvalidValue","value":102,"value_type":{"type":"enum","id":1250001,"comment":"Output Mode","value_type":"int32_t"}})");
}

TEST_F(ElaborationTest, DoublesAsText) {
    // The values are quoted: JSON has no number for NaN or infinity, and finite values use the
    // engineering format.
    raise()
        .addUsageDouble("k", 1e6)
        .addUsageDouble("k", std::nan(""))
        .addUsageDouble("k", -std::numeric_limits<double>::infinity());
    EXPECT_EQ(entriesOf(status), R"({"type":"usage","usage":"k","value":"1.0e6","value_type":"float"},)"
                                 R"({"type":"usage","usage":"k","value":"NaN","value_type":"float"},)"
                                 R"({"type":"usage","usage":"k","value":"-Infinity","value_type":"float"})");
}

TEST_F(ElaborationTest, LaterStepsAppendToTheSameList) {
    raise().addComment("first");
    // A second opening must find the list already there and append to it, not begin another.
    openTranslatorData(status).addComment("second");
    EXPECT_EQ(entriesOf(status),
              R"({"type":"comment","comment":"first"},{"type":"comment","comment":"second"})");
}

TEST_F(ElaborationTest, OtherTranslatorAddsNothing) {
    raise().addComment("kept");
    // A copy, because comparing the live buffer with itself would prove nothing.
    const std::string before = status.detail;
    // The name differs only in case, which is enough to count as another translator. The builder
    // is then null, and calls chained on it change nothing.
    EXPECT_TRUE(openTranslatorData(status, "zylator_qxFGEN").addComment("dropped").isNull());
    EXPECT_EQ(before, status.detail);
}

TEST_F(ElaborationTest, InfoWithoutListGetsItsMembersInFront) {
    // The info object already has a member but no ordered_data. The missing members go in ahead of
    // "x", which must survive.
    Status::setDetail(status, R"({"translator":"zylator_qxFgen","translator_info":{"x":1}})");
    openTranslatorData(status).addComment("c");
    EXPECT_STREQ(status.detail,
                 R"({"translator":"zylator_qxFgen","translator_info":{"is_debug":"0","version":1,)"
                 R"("ordered_data":[{"type":"comment","comment":"c"}],"x":1}})");
}

TEST_F(ElaborationTest, ManyEntriesGrowTheBuffer) {
    // One builder is kept across all the additions, so it has to go on working after the detail
    // buffer has grown.
    ElaborationBuilder builder = raise();
    for (int i = 0; i < 100; ++i)
        builder.addUsageString("kUsageTypeWaveformName", "waveform");
    // Each entry takes about 90 characters, so a hundred of them come to roughly 9000 and cannot
    // fit in less than 8192 bytes.
    EXPECT_GE(status.capacity, 8192u);
    // The last byte of the buffer has to hold 'J' after growing too, so it is not room for text.
    EXPECT_EQ(status.detail[status.capacity - 1], 'J');
}

TEST(FormatEngineeringTest, Examples) {
    // Exponents are multiples of three: 0.5 becomes 500.0e-3 and 1000 becomes 1.0e3. An exponent
    // of zero is left out, as in -250.0. A whole mantissa gets a single decimal, while 2.5 shows
    // the six asked for. Negative zero loses its sign.
    struct {
        double value;
        const char* text;
    } cases[] = {{1e6, "1.0e6"},    {0.000123, "123.000000e-6"}, {-250, "-250.0"}, {2.5, "2.500000"},
                 {1000, "1.0e3"},   {-0.0015, "-1.500000e-3"},   {0, "0.0"},       {-0.0, "0.0"},
                 {0.001, "1.0e-3"}, {0.5, "500.0e-3"},           {1.0, "1.0"}};
    for (const auto& c : cases) {
        char buffer[100];
        EXPECT_STREQ(formatEngineering(buffer, sizeof buffer, 6, c.value), c.text) << c.value;
    }
}

TEST(AttributeDisplayNameTest, KnownAndUnknown) {
    EXPECT_STREQ(qxVelmarQXFgenPlugin::attributeDisplayName(1250001), "Output Mode");
    EXPECT_STREQ(qxVelmarQXFgenPlugin::attributeDisplayName(1150221), "Samplex Task");
    EXPECT_STREQ(qxVelmarQXFgenPlugin::attributeDisplayName(0), "Not Available");
}

}  // namespace
}  // namespace qxerr
