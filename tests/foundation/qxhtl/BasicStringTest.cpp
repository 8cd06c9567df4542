/*
 * Checks a string class that reports failure through a status passed to each operation that may
 * allocate. A status that has already failed turns such an operation into a no-op, so a caller can
 * run several in a row and look at the code once. The string starts with room for 127 characters,
 * keeps its buffer when the text gets shorter, and leaves its old text alone when a request cannot
 * be met.
 */
#include "foundation/qxhtl/BasicString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/qxerr/Status.h"

namespace {

using qxerr::Status;
using qxhtl::BasicString;

void fail(Status& status) {
    Status::setCode(status, -1);
}

TEST(BasicStringTest, EmptyTextStillOwnsTheMinimumBuffer) {
    Status status;
    BasicString text("", status);
    EXPECT_EQ(status.code, 0);
    EXPECT_TRUE(text.hasBuffer());
    EXPECT_EQ(text.capacity(), 127u);
    EXPECT_EQ(text.length(), 0u);
    EXPECT_STREQ(text.c_str(), "");
}

TEST(BasicStringTest, ConstructionCopiesTextAndCopyIsIndependent) {
    Status status;
    BasicString original("device0", status);
    BasicString copy(original, status);
    // Changing the original after the copy shows that the two do not share a buffer.
    original.assignCString("other", status);
    EXPECT_EQ(status.code, 0);
    EXPECT_STREQ(copy.c_str(), "device0");
    EXPECT_EQ(copy.length(), 7u);
    EXPECT_STREQ(original.c_str(), "other");
}

TEST(BasicStringTest, ReserveGrowsToAtLeastHalfAgain) {
    struct Case {
        std::uint64_t request;
        std::uint64_t expected;
    };
    // From a capacity of 200, half again is 300: a request for 201 is raised to 300, 400 exceeds
    // that and is taken as it is, and 150 already fits, so nothing shrinks.
    for (const Case& c : {Case{201, 300}, Case{400, 400}, Case{150, 200}}) {
        Status status;
        BasicString text("abc", status);
        text.reserve(200, status);
        ASSERT_EQ(text.capacity(), 200u);
        text.reserve(c.request, status);
        EXPECT_EQ(status.code, 0);
        EXPECT_EQ(text.capacity(), c.expected) << c.request;
        EXPECT_STREQ(text.c_str(), "abc");
    }
}

TEST(BasicStringTest, AppendingOwnTextDoublesItAcrossReallocation) {
    Status status;
    const std::string hundred(100, 'x');
    BasicString text((hundred + "ab").c_str(), status);
    ASSERT_EQ(text.capacity(), 127u);
    // The range points into the buffer being replaced, so its characters must be read before that
    // buffer is given up.
    text.append(text.c_str(), text.c_str() + text.length(), status);  // 204 characters: reallocates
    EXPECT_EQ(status.code, 0);
    const std::string once = hundred + "ab";
    EXPECT_EQ(std::string(text.c_str()), once + once);
    EXPECT_EQ(text.length(), 204u);
}

TEST(BasicStringTest, AppendPartOfOwnTextWithoutReallocation) {
    Status status;
    BasicString text("abcdef", status);
    // Copies "cd" from the text onto its own end; 8 characters stay within the capacity, so the
    // source range does not move.
    text.append(text.c_str() + 2, text.c_str() + 4, status);
    EXPECT_STREQ(text.c_str(), "abcdefcd");
}

TEST(BasicStringTest, EraseRemovesAtMostTheRest) {
    Status status;
    BasicString text("abcdef", status);
    text.erase(1, 2);
    EXPECT_STREQ(text.c_str(), "adef");
    // Only two characters follow position 2, so the count of 100 is cut down to them.
    text.erase(2, 100);
    EXPECT_STREQ(text.c_str(), "ad");
    text.erase(5, 1);  // beyond the text
    EXPECT_STREQ(text.c_str(), "ad");
    EXPECT_EQ(text.length(), 2u);
}

TEST(BasicStringTest, AssignVariantsReplaceTheText) {
    Status status;
    BasicString text("abc", status);
    text.assign("xyz123", 3, status);
    EXPECT_STREQ(text.c_str(), "xyz");
    const std::string longText(300, 'q');
    text.assignCString(longText.c_str(), status);
    EXPECT_EQ(text.capacity(), 300u);  // no growth by half when assigning
    EXPECT_EQ(std::string(text.c_str()), longText);
    const char range[] = "range";
    // The array has six bytes; ending the range at 5 leaves out its terminator.
    text.assignRange(range, range + 5, status);
    EXPECT_STREQ(text.c_str(), "range");
    EXPECT_EQ(text.capacity(), 300u);
    EXPECT_EQ(status.code, 0);
}

TEST(BasicStringTest, EmptyAssignmentKeepsTheBuffer) {
    Status status;
    BasicString text("abc", status);
    // A count of zero empties the text whatever the pointer holds, and the allocation stays for
    // later use.
    text.assign("ignored", 0, status);
    EXPECT_EQ(text.length(), 0u);
    EXPECT_STREQ(text.c_str(), "");
    EXPECT_EQ(text.capacity(), 127u);
    text.assignCString("", status);
    EXPECT_EQ(text.length(), 0u);
}

TEST(BasicStringTest, FailedStatusLeavesEveryOperationWithoutEffect) {
    Status status;
    fail(status);
    // Construction under a failed status allocates nothing, yet c_str() still gives a readable
    // empty string.
    BasicString empty("abc", status);
    EXPECT_FALSE(empty.hasBuffer());
    EXPECT_EQ(empty.capacity(), 0u);
    EXPECT_STREQ(empty.c_str(), "");

    // The text is built with a good status so that the calls below fail to act because of the
    // status they are given, not because of the string.
    Status clean;
    BasicString text("abc", clean);
    text.append("def", status);
    text.assignCString("zzz", status);
    text.reserve(1000, status);
    EXPECT_STREQ(text.c_str(), "abc");
    EXPECT_EQ(text.capacity(), 127u);
    EXPECT_EQ(status.code, -1);
}

TEST(BasicStringTest, ImpossibleSizeRaisesMemoryFullAndKeepsText) {
    Status status;
    BasicString text("abc", status);
    text.reserve(static_cast<std::uint64_t>(-1), status);
    EXPECT_EQ(status.code, -52000);
    EXPECT_NE(std::strstr(status.detailText(), R"("error_constant":"qxapalerr_memoryFull")"), nullptr)
        << status.detailText();
    // The file and line are fixed text naming the allocator, not the place in this test.
    EXPECT_NE(std::strstr(status.detailText(), R"("file":"qxhtl/err/Allocator","line":32)"), nullptr)
        << status.detailText();
    EXPECT_STREQ(text.c_str(), "abc");

    Status second;
    // The source holds a single character, so the size has to be refused before anything is read
    // from it.
    text.assign("x", static_cast<std::uint64_t>(-1), second);
    EXPECT_EQ(second.code, -52000);
    EXPECT_STREQ(text.c_str(), "abc");
}

TEST(BasicStringTest, MoveTransfersTheBuffer) {
    Status status;
    BasicString source("moved", status);
    BasicString target(std::move(source));
    EXPECT_STREQ(target.c_str(), "moved");
    EXPECT_FALSE(source.hasBuffer());  // NOLINT(bugprone-use-after-move)
}

}  // namespace
