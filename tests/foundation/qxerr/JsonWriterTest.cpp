/*
 * Checks the in-place JSON writer by running it on small char arrays and comparing the whole text.
 * Appending calls take a pointer to a container's closing bracket and return the one to use next,
 * so calls chain; inserting calls put a member at the front. A growth callback with its context
 * may be passed along, and the fixed arrays here pass null for both.
 */
#include "foundation/qxerr/json/JsonWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace qxerr::json {
namespace {

struct Buffer {
    char bytes[128];
    explicit Buffer(const char* text) { initBuffer(bytes, sizeof bytes, text); }
    char* closing() { return std::strrchr(bytes, '}'); }
};

TEST(JsonWriterTest, AppendsMembersInOrderAndInsertsAtFront) {
    Buffer b("{}");
    char* p = addInt32(b.closing(), "n", -5, nullptr, nullptr);
    p = addString(p, "s", "v", nullptr, nullptr);
    EXPECT_STREQ(b.bytes, R"({"n":-5,"s":"v"})");
    ASSERT_NE(insertBool(b.bytes, "first", true), nullptr);
    EXPECT_STREQ(b.bytes, R"({"first":true,"n":-5,"s":"v"})");
}

TEST(JsonWriterTest, RunOfMembersAtFrontKeepsOrder) {
    Buffer b(R"({"z":1})");
    char* p = insertUInt32(b.bytes, "a", 1);
    // Going on from the returned pointer puts b behind a; a second insertion at b.bytes would land
    // in front of it.
    p = insertUInt64(p, "b", 18446744073709551615ull);
    EXPECT_STREQ(b.bytes, R"({"a":1,"b":18446744073709551615,"z":1})");
}

TEST(JsonWriterTest, Escaping) {
    Buffer b("{}");
    // The space after \x01 ends the hex escape, which would otherwise swallow the d as a further
    // digit.
    addString(b.closing(), "k", "a\tb\"c\x01 d\xC3\xA9/\x7F", nullptr, nullptr);
    EXPECT_STREQ(b.bytes, "{\"k\":\"a\\tb\\\"c\\u0001 d\xC3\xA9/\\u007f\"}");
    EXPECT_EQ(escapedLength("\t\x01x"), 2u + 6u + 1u);
}

TEST(JsonWriterTest, ContainersNestAndClose) {
    Buffer b("{}");
    char* list = openArray(b.closing(), "list", nullptr, nullptr);
    // Array elements carry no key, so the name is null.
    char* element = openObject(list, nullptr, nullptr, nullptr);
    element = addInt32(element, "x", 1, nullptr, nullptr);
    list = closeObject(element);
    list = addInt32(list, nullptr, 2, nullptr, nullptr);
    EXPECT_STREQ(b.bytes, R"({"list":[{"x":1},2]})");
    EXPECT_EQ(*list, ']');
    EXPECT_EQ(closeArray(nullptr), nullptr);
}

TEST(JsonWriterTest, InsertionThatDoesNotFitChangesNothing) {
    char bytes[12];
    initBuffer(bytes, sizeof bytes, "{}");
    EXPECT_EQ(insertString(bytes + 1, "long", "value"), nullptr);
    EXPECT_STREQ(bytes, "{}");
    EXPECT_EQ(bytes[11], 'J');
    EXPECT_EQ(insertString(nullptr, "a", "b"), nullptr);
    // Eleven characters and the terminator fill all 12 bytes, leaving no room for the 'J' kept in
    // the last one.
    EXPECT_EQ(initBuffer(bytes, sizeof bytes, "0123456789a"), nullptr);
}

TEST(JsonWriterTest, ByteVectorGrowsAndKeepsText) {
    ByteVector vector{16, 16, static_cast<char*>(std::calloc(16, 1))};
    initBuffer(vector.bytes, vector.length, "{}");
    char* p = vector.bytes + 1;
    // The 20 members make 131 characters, 133 bytes with terminator and sentinel, so 128 would not
    // do. Growth may move the text, hence p is renewed by each call.
    for (int i = 0; i < 20; ++i)
        p = addInt32(p, "k", i, growByteVector, &vector);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(vector.length, 256u);
    EXPECT_EQ(vector.bytes[vector.length - 1], 'J');
    EXPECT_EQ(std::string(vector.bytes).substr(0, 14), R"({"k":0,"k":1,")");
    std::free(vector.bytes);
}

}  // namespace
}  // namespace qxerr::json
