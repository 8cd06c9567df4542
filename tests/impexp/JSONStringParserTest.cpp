// Parsing and schema validation of document texts against the assembled schema.
#include "impexp/importexport/JSONStringParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "impexp/importexport/JSONSchemaGenerator.h"
#include "tests/impexp/ImportTestSupport.h"
#include "tests/miivi/MiiviTestSupport.h"

namespace impexptest {
namespace {

using miivitest::thrownBy;

// Checks that JSONStringParser returns a document only for a text that is one well-formed JSON
// value and fits the schema, and that malformed texts, schema violations and null are told apart
// by status. The fixture builds one parser from fullSchema() and refusal returns the exception it
// throws for a text. Most cases replace one piece of the valid text from documentText, so a
// failure can be traced to that piece. The last test covers JSONSchemaGenerator itself. This
// constant is the data expected when a text fails before schema validation.
const std::string kInvalidFile = R"([{"type":"comment","comment":"Invalid JSON File!!!"}])";

class JSONStringParserTest : public ::testing::Test {
protected:
    impexp::JSONStringParser parser{fullSchema()};

    qxerr::Exception refusal(const std::string& text) const {
        return thrownBy([&] { parser.parse(text.c_str()); });
    }
};

// Arrays inside each other: a depth of 3 gives [[[]]].
std::string nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST_F(JSONStringParserTest, AcceptsADocumentAndEndsTheTextAtItsFirstNul) {
    const std::string text = documentText();
    const auto first = parser.parse(text.c_str());
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["session"]["channels"].GetString(), std::string("0,1"));

    // The length 11 includes the leading NUL. Without it the string would be built only up to that
    // NUL and the tail would be lost.
    const std::string withTail = text + std::string("\0 } garbage", 11);
    const auto second = parser.parse(withTail.c_str());
    // Each parse returns a document of its own; the next line compares their contents.
    EXPECT_NE(first.get(), second.get());
    EXPECT_TRUE(*first == *second);
}

TEST_F(JSONStringParserTest, RefusesTextsThatAreNotOneWellFormedValue) {
    // Besides empty and unfinished texts, these hold the parser to strict JSON: RapidJSON can be
    // told by parse flags to accept trailing commas, comments and NaN. A second value after the
    // first, such as "{}", is refused as well.
    const std::string corrupted[] = {
        "",
        " ",
        " \t\r\n",
        documentText() + " x",
        documentText() + "{}",
        documentText("\"attributes\": []", "\"attributes\": [],"),
        "// comment\n" + documentText(),
        documentText("\"attributes\": []", "\"attributes\": [NaN]"),
        "{\"formatVersion\": 1",
    };
    for (const std::string& text : corrupted) {
        const qxerr::Exception error = refusal(text);
        EXPECT_EQ(error.code(), static_cast<ViStatus>(0xBFFA87B6)) << text;
        EXPECT_EQ(orderedData(error), kInvalidFile) << text;
    }
}

TEST_F(JSONStringParserTest, RefusesNestingDeeperThanTheLimitBeforeParsing) {
    // The document's own object is the first level, so one array fewer than the limit reaches it
    // exactly. The schema lets the extra member "deep" through.
    const std::string atLimit = nested(impexp::JSONStringParser::kMaxNestingDepth - 1);
    EXPECT_NO_THROW(parser.parse(
        documentText("\"attributes\": []", "\"deep\": " + atLimit + ", \"attributes\": []").c_str()));

    // A recursive parse of 100000 levels could exhaust the stack, so the depth has to be refused
    // beforehand. The last text of this test ends its string with an escaped quote, which must not
    // be taken for the closing one.
    const std::string tooDeep =
        documentText("\"attributes\": []", "\"deep\": " + nested(100000) + ", \"attributes\": []");
    EXPECT_EQ(refusal(tooDeep).code(), static_cast<ViStatus>(0xBFFA87B6));
    // Brackets inside strings are text, not nesting.
    EXPECT_NO_THROW(parser.parse(documentText("\"optionString\": \"Simulate=1\"",
                                              "\"optionString\": \"" + std::string(1000, '[') + "\\\"\"")
                                     .c_str()));
}

// A missing member is named by its path; a member of the wrong type by its own.
TEST_F(JSONStringParserTest, ReportsTheFirstSchemaViolationWithItsLocations) {
    // For a missing member the schema location is the object that requires it, not the member
    // itself. 1.0 and 1e0 fail like the string "1" does, because RapidJSON reads a number with a
    // fraction or exponent as a double, not an integer.
    const struct {
        std::string replace;
        std::string with;
        std::string schemaLocation;
        std::string keyword;
        // Array elements count from 0, so the second device is "#/devices/1". Members missing from
        // the same object are reported together, joined by ", ".
        std::string documentLocation;
    } violations[] = {
        {",\n   \"arbitraryWaveforms\": []", "", "#", "required", "#/arbitraryWaveforms"},
        {"\"formatVersion\": 1", "\"formatVersion\": \"1\"", "#/properties/formatVersion", "type",
         "#/formatVersion"},
        {"\"formatVersion\": 1", "\"formatVersion\": 1.0", "#/properties/formatVersion", "type",
         "#/formatVersion"},
        {"\"formatVersion\": 1", "\"formatVersion\": 1e0", "#/properties/formatVersion", "type",
         "#/formatVersion"},
        {"[{\"alias\": \"PXI1Slot2\", \"modelNumber\": 30938}]", "[{\"modelNumber\": 1}, {\"alias\": \"x\"}]",
         "#/properties/devices/items", "required", "#/devices/1/modelNumber"},
        {"\"modelNumber\": 30938", "\"model\": 30938", "#/properties/devices/items", "required",
         "#/devices/0/modelNumber"},
        {"\"arbitraryWaveforms\": []", "\"arbitraryWaveforms\": [{\"handle\": 1, \"fileType\": 1}]",
         "#/properties/arbitraryWaveforms/items", "required",
         "#/arbitraryWaveforms/0/channel, #/arbitraryWaveforms/0/fileName, #/arbitraryWaveforms/0/byteOrder"},
        {"\"formatVersion\": 1,", "", "#", "required", "#/formatVersion"},
    };
    for (const auto& v : violations) {
        const qxerr::Exception error = refusal(documentText(v.replace, v.with));
        // Well-formed text that breaks the schema ends in B7, while malformed text ends in B6.
        EXPECT_EQ(error.code(), static_cast<ViStatus>(0xBFFA87B7)) << v.with;
        EXPECT_EQ(orderedData(error),
                  "[" + stringUsage("impexp_kUsageTypeSchemaRuleViolation", v.schemaLocation) + "," +
                      stringUsage("impexp_kUsageTypeSchemaViolationType", v.keyword) + "," +
                      stringUsage("impexp_kUsageTypeSchemaErrorPath", v.documentLocation) + "]")
            << v.with;
    }
}

// The text the writer gives every double reads as that double again, to the last bit.
TEST_F(JSONStringParserTest, ReadsEveryDoubleAsTheWriterWroteIt) {
    // These need up to 17 significant digits or lie at the ends of the range of double; 0.1 + 0.2,
    // for instance, is 0.30000000000000004. RapidJSON's default number parsing can be off in the
    // last bits, which these values would reveal.
    const double values[] = {
        std::nextafter(250e6, 0.0),
        1.0 / 4e-9,
        0.1 + 0.2,
        0.99999795111216372,
        0.1234567890123456,
        std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::max(),
        -1.0 / 3.0,
        1e-300,
    };
    for (const double value : values) {
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        writer.Double(value);
        const auto document = parser.parse(
            documentText("\"attributes\": []",
                         std::string(R"("attributes": [{"id": 1250204, "channel": "0", "value": )") +
                             text.GetString() + "}]")
                .c_str());
        // Exact equality is intended, since a tolerance would hide an error in the last bit.
        EXPECT_EQ((*document)["attributes"][0]["value"].GetDouble(), value) << text.GetString();
    }
}

TEST_F(JSONStringParserTest, RefusesANullText) {
    const qxerr::Exception error = thrownBy([&] { parser.parse(nullptr); });
    // Null has a status of its own but carries the same data as a malformed text.
    EXPECT_EQ(error.code(), static_cast<ViStatus>(0xBFFA9053));
    EXPECT_EQ(orderedData(error), kInvalidFile);
}

TEST(JSONSchemaGenerator, AppendsEntitiesAfterTheHeaderAndWritesCompactText) {
    impexp::JSONSchemaGenerator generator;
    generator.addEntitySchema("first", R"({"type": "array"})", true);
    generator.addEntitySchema("optional", R"({"type": "string"})", false);
    const std::string schema = generator.generateSchema();
    // Both entity schemas above contain a blank after the colon, so finding none shows that their
    // text is rewritten, not pasted in.
    EXPECT_EQ(schema.find(' '), std::string::npos) << schema;

    rapidjson::Document parsed;
    parsed.Parse(schema.c_str());
    const auto& required = parsed["required"];
    ASSERT_GE(required.Size(), 2u);
    // An entity added as not required is left out of this list, so "first" stays last although
    // "optional" was added after it. Both still appear under "properties".
    EXPECT_STREQ(required[required.Size() - 1].GetString(), "first");
    EXPECT_STREQ(parsed["properties"]["first"]["type"].GetString(), "array");
    EXPECT_STREQ(parsed["properties"]["optional"]["type"].GetString(), "string");

    rapidjson::Document full;
    full.Parse(fullSchema().c_str());
    const auto& fullRequired = full["required"];
    EXPECT_STREQ(fullRequired[fullRequired.Size() - 2].GetString(), "attributes");
    EXPECT_STREQ(fullRequired[fullRequired.Size() - 1].GetString(), "arbitraryWaveforms");
}

}  // namespace
}  // namespace impexptest
