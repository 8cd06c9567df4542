/*
 * Holds `FormattedPrinter` to the exact text of `cJSON_Print` by sending the same tree through
 * both and comparing the strings. Some trees are parsed from text, others are put together with
 * cJSON calls to reach states that parsing does not give, such as a string node with null text. A
 * refusal becomes the same marker text on both sides, so a tree passes when both printers refuse
 * it and fails when only one does.
 */
#include <cjson/cJSON.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "config-plugin/qxjsonlh/FormattedPrinter.h"
#include "config-plugin/qxjsonlh/Json.h"

namespace qxjsonlh {
namespace {

// What the system's cJSON writes for the tree: the file format the store keeps.
std::string systemPrint(const cJSON* node) {
    // cJSON allocates the returned text, so it has to go back through `cJSON_free`. A refusal
    // returns null, for which the pointer runs no deleter.
    const std::unique_ptr<char, void (*)(void*)> text(cJSON_Print(node), &cJSON_free);
    return text ? text.get() : "<refused>";
}

// On failure only the returned flag counts; whatever was already written to `text` is dropped.
std::string fastPrint(const cJSON* node) {
    std::string text;
    return FormattedPrinter::print(node, text) ? text : "<refused>";
}

void expectSameText(const cJSON* node) {
    EXPECT_EQ(fastPrint(node), systemPrint(node));
}

TEST(FormattedPrinter, WritesParsedDocumentsAsCJsonDoes) {
    const char* const documents[] = {
        R"({})",
        R"([])",
        R"({"version":1,"oldest_compatible_version":1,"devices":{}})",
        R"({"a":{"b":{"c":[1,{"d":[]},[{},[[]]],{"e":{"f":null}}]}}})",
        R"([true,false,null,"",0,-0,-1,2147483647,-2147483648,2147483648,-2147483649,1e300,-1e-300])",
        R"({"d":[0.1,0.2,0.30000000000000004,1.5,-2.25,3.14159265358979,1e21,1e-7,123456789012345678]})",
        R"({"d":[4.35,0.3,2.675,1.0000000000000002,5e-324,1.7976931348623157e308,9007199254740993]})",
        R"({"escapes":"quote\" backslash\\ slash\/ \b\f\n\r\t \u0001\u001f\u007f end"})",
        R"({"unicode":"Ünïcödé \u00e9 \u4e2d\u6587 \ud83d\ude00 €","k\u00e9y\n":"v"})",
        R"({"repeated":1,"REPEATED":2,"repeated":3,"":{"":""}})",
        R"({"a":[[1,2],[3,[4,[5]]]],"b":[{"x":1},{"y":[{"z":{}}]}]})",
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        const OwnedNode node = parse(document);
        expectSameText(node.get());
    }
}

TEST(FormattedPrinter, WritesEveryKindOfNumberAsCJsonDoes) {
    const double specials[] = {0.0,
                               -0.0,
                               0.5,
                               -1.0 / 3.0,
                               2.0 / 3.0,
                               1e15 + 0.3,
                               1e16,
                               1e17 + 8,
                               static_cast<double>(std::numeric_limits<std::int64_t>::max()),
                               std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::lowest(),
                               std::numeric_limits<double>::epsilon(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};
    // All the numbers go into one array, so a single comparison at the end covers them. JSON has
    // no infinity or NaN, and cJSON writes `null` for those.
    const OwnedNode array(cJSON_CreateArray());
    for (double value : specials)
        cJSON_AddItemToArray(array.get(), cJSON_CreateNumber(value));
    // Every bit pattern is a double somewhere: both the 15- and the 17-digit forms, and both exponent forms.
    std::mt19937_64 bits(20261215);
    // The fixed seed gives the same patterns on every run. `memcpy` reinterprets the 64 bits
    // without breaking the aliasing rules.
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t pattern = bits();
        double value = 0;
        std::memcpy(&value, &pattern, sizeof value);
        cJSON_AddItemToArray(array.get(), cJSON_CreateNumber(value));
    }
    std::uniform_real_distribution<double> moderate(-1e6, 1e6);
    // Odd rounds add a fractional value and even rounds a whole one, so both printed forms occur
    // at ordinary sizes. The values come from the same engine as the patterns above, so changing
    // that loop changes these too.
    for (int i = 0; i < 20000; ++i)
        cJSON_AddItemToArray(array.get(),
                             cJSON_CreateNumber(i % 2 ? moderate(bits) : std::round(moderate(bits))));
    expectSameText(array.get());
}

TEST(FormattedPrinter, WritesBuiltTreesAsCJsonDoes) {
    const OwnedNode root(cJSON_CreateObject());
    // Raw text is copied out as it stands, so the printed result need not be valid JSON.
    cJSON_AddItemToObject(root.get(), "raw", cJSON_CreateRaw("{ \"kept\" : as-is }"));
    std::string controls;
    // Starts at 1 because a zero byte would end the C string. The range takes in the control
    // characters, the quote, the backslash and DEL.
    for (int c = 1; c < 128; ++c)
        controls += static_cast<char>(c);
    // Adds a valid two-byte UTF-8 character and then two bytes that never occur in UTF-8, since
    // cJSON copies high bytes without checking them.
    controls += "\xc3\xa9\xff\xfe";
    // The same text serves as name and as value, so escaping is compared in both places.
    cJSON_AddItemToObject(root.get(), controls.c_str(), cJSON_CreateString(controls.c_str()));
    cJSON* nameless = cJSON_CreateString("no name");
    cJSON_AddItemToArray(cJSON_AddArrayToObject(root.get(), "list"), cJSON_CreateObject());
    cJSON_AddItemToObject(root.get(), "object", cJSON_CreateObject());
    cJSON_AddItemToArray(cJSON_GetObjectItem(root.get(), "list"), nameless);
    // A member without a name and a string without text print as empty strings.
    cJSON* bare = cJSON_CreateNumber(7);
    // `cJSON_AddItemToArray` links the node without giving it a name, which is how an object comes
    // to hold a nameless member.
    cJSON_AddItemToArray(cJSON_GetObjectItem(root.get(), "object"), bare);
    cJSON* textless = cJSON_CreateString("x");
    // The text is freed before the pointer is cleared; deleting the tree later would see only null
    // and leak it.
    cJSON_free(textless->valuestring);
    textless->valuestring = nullptr;
    cJSON_AddItemToObject(root.get(), "textless", textless);
    // A number prints from its double alone, whatever its integer field holds.
    cJSON* stale = cJSON_CreateNumber(3);
    // Written to the field directly because cJSON's own setter would update the integer as well.
    // The integer stays 3 while the printed text must be 3.5.
    stale->valuedouble = 3.5;
    cJSON_AddItemToObject(root.get(), "stale", stale);
    expectSameText(root.get());
}

TEST(FormattedPrinter, RefusesWhatCJsonRefuses) {
    EXPECT_EQ(fastPrint(nullptr), "<refused>");
    const OwnedNode root(cJSON_CreateObject());
    cJSON* raw = cJSON_CreateRaw("1");
    // Raw nodes have no fallback for missing text, unlike strings, and one such node makes cJSON
    // refuse the whole tree.
    cJSON_free(raw->valuestring);
    raw->valuestring = nullptr;
    cJSON_AddItemToObject(root.get(), "raw", raw);
    expectSameText(root.get());
    // Changes the type of the node already in the tree, so the second refusal comes from an
    // unknown kind of node.
    cJSON_GetObjectItem(root.get(), "raw")->type = cJSON_Invalid;
    expectSameText(root.get());
}

TEST(FormattedPrinter, WritesAStoreOfManyBoardsAsCJsonDoes) {
    std::string store = R"({"version":1,"oldest_compatible_version":1,"devices":{)";
    // The comma precedes every board but the first. Board 16, for example, gets chassis 1 + 16 /
    // 16 = 2 and the ratio 2.285714, as `std::to_string` writes six decimals.
    for (int board = 0; board < 2000; ++board)
        store += (board ? "," : "") + std::string(R"("SIM:board)") + std::to_string(board) +
                 R"(":{"alias":"B)" + std::to_string(board) +
                 R"(","simulated":true,"serial_number":"","device_id":50372,)" + R"("pxi_chassis_number":)" +
                 std::to_string(1 + board / 16) + R"(,"ratio":)" + std::to_string(board / 7.0) + "}";
    store += "}}";
    const OwnedNode node = parse(store);
    expectSameText(node.get());
    // Also holds the free function `print` to the same text, not just the class.
    EXPECT_EQ(print(node.get()), systemPrint(node.get()));
}

}  // namespace
}  // namespace qxjsonlh
