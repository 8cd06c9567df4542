/*
 * Checks how ErrorStore keeps one status and hands out its detail text. A warning gives way to an
 * error, the first error blocks later ones until clear, and copyDescription reports the full size
 * needed whatever the buffer holds.
 */
#include "frameworks/atat/session/ErrorStore.h"

#include <gtest/gtest.h>

#include <string>

namespace atat {
namespace {

void makeStatus(qxerr::Status& status, std::int32_t code, const char* detail) {
    status.code = code;
    qxerr::Status::setDetail(status, detail);
}

TEST(ErrorStoreTest, EmptyStoreHasNoDescriptionUntilCleared) {
    ErrorStore store;
    EXPECT_EQ(store.description(), "");
    EXPECT_EQ(store.copyDescription(nullptr, 0), 0u);
    store.clear();
    EXPECT_EQ(store.description(), "{}");
    // Two characters of "{}" plus the terminator; before clear the size was 0, without even a
    // terminator.
    EXPECT_EQ(store.copyDescription(nullptr, 0), 3u);
}

TEST(ErrorStoreTest, CopyDescriptionCutsAndTerminatesInsideTheBuffer) {
    ErrorStore store;
    qxerr::Status error;
    makeStatus(error, -1, R"({"a":"12"})");
    ASSERT_TRUE(store.storeError(error));
    char buffer[6] = "xxxxx";
    // The text has 10 characters, so 11 bytes are needed. With room for 4, three characters and
    // the terminator are written and buffer[4] stays untouched.
    EXPECT_EQ(store.copyDescription(buffer, 4), 11u);
    EXPECT_STREQ(buffer, "{\"a");
    EXPECT_EQ(buffer[4], 'x');
    EXPECT_EQ(store.copyDescription(buffer, 0), 11u);
    EXPECT_STREQ(buffer, "{\"a");
}

TEST(ErrorStoreTest, FirstErrorStaysUntilCleared) {
    ErrorStore store;
    qxerr::Status warning, first, second;
    makeStatus(warning, 5, R"({"w":1})");
    makeStatus(first, -1, R"({"first":1})");
    makeStatus(second, -2, R"({"second":1})");
    EXPECT_TRUE(store.storeError(warning));
    EXPECT_TRUE(store.storeError(first));
    EXPECT_FALSE(store.storeError(second));
    EXPECT_EQ(store.description(), R"({"first":1})");

    qxerr::Status caller;
    EXPECT_TRUE(store.getError(caller));
    EXPECT_EQ(caller.code, -1);
    EXPECT_STREQ(caller.detailText(), R"({"first":1})");
    // The error is handed over once; a second request finds nothing to give.
    EXPECT_FALSE(store.getError(caller));

    store.clear();
    EXPECT_TRUE(store.storeError(second));
    EXPECT_EQ(store.description(), R"({"second":1})");
}

}  // namespace
}  // namespace atat
