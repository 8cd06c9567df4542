/*
 * Checks the status record: a code, a JSON detail text in a buffer of a stated capacity, and the
 * callback that resizes that buffer. Raising or merging first applies the precedence rule to the
 * code, and the detail follows only when the new code takes effect. The buffer starts at 512 bytes
 * and grows on demand, with the terminator and a 'J' in its last byte counted in the capacity.
 * Several tests give the record a foreign buffer or no callback, to show that the code still
 * arrives when the detail cannot.
 */
#include "foundation/qxerr/Status.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace qxerr {
namespace {

constexpr ErrorSite kSite{"foundation/x.cpp", 38, "qx6634qxfgenplugin", "ivierrors::ERR_NULL_POINTER"};
constexpr ErrorSite kSiteWithoutComponent{"a.cpp", 7, nullptr, "errorCode"};

struct PrecedenceCase {
    std::int32_t current;
    std::int32_t next;
    bool takesEffect;
};

// An error replaces success or a warning, a warning replaces success alone, and zero replaces
// nothing. So 5 then -1 ends as -1, while 5 then 7 stays 5 and -1 then -2 stays -1.
TEST(StatusTest, PrecedenceRule) {
    const PrecedenceCase cases[] = {
        {0, 0, false}, {0, -1, true},   {0, 5, true},   {5, -1, true},  {5, 0, false},
        {5, 7, false}, {-1, -2, false}, {-1, 0, false}, {-1, 3, false},
    };
    for (const auto& c : cases) {
        Status status;
        Status::setCode(status, c.current);
        EXPECT_EQ(Status::setCode(status, c.next), c.takesEffect) << c.current << " then " << c.next;
        EXPECT_EQ(status.code, c.takesEffect ? c.next : c.current);
        EXPECT_EQ(status.detail, nullptr) << "setCode never creates a detail";
    }
}

TEST(StatusTest, EffectiveCodeResetsDetailButKeepsBuffer) {
    Status status;
    Status::setCodeWithConstant(status, 5, kSite);
    char* buffer = status.detail;
    // The old site members describe the warning that was just replaced, so the text goes back to
    // an empty object while the allocation is reused.
    EXPECT_TRUE(Status::setCode(status, -1));
    EXPECT_STREQ(status.detail, "{}");
    EXPECT_EQ(status.detail, buffer);
    EXPECT_EQ(status.capacity, 512u);
}

TEST(StatusTest, RaiseWritesSiteMembersInOrder) {
    Status status;
    bool complete = false;
    EXPECT_TRUE(Status::setCodeWithConstant(status, -1, kSite, &complete));
    EXPECT_TRUE(complete);
    EXPECT_STREQ(status.detail,
                 R"({"error_constant":"ivierrors::ERR_NULL_POINTER","file":"foundation/x.cpp","line":38,)"
                 R"("component":"qx6634qxfgenplugin"})");

    Status noComponent;
    // setCodeAt leaves out the constant even though the site has one, and a null component drops
    // that member.
    Status::setCodeAt(noComponent, -2, kSiteWithoutComponent);
    EXPECT_STREQ(noComponent.detail, R"({"file":"a.cpp","line":7})");
}

TEST(StatusTest, SecondErrorKeepsFirstSite) {
    Status status;
    Status::setCodeWithConstant(status, -1, kSite);
    // A copy is needed here: status.detail points into the live buffer, so keeping the pointer
    // would compare the text with itself.
    const std::string first = status.detail;
    EXPECT_FALSE(Status::setCodeWithConstant(status, -2, kSiteWithoutComponent));
    EXPECT_EQ(status.code, -1);
    EXPECT_EQ(first, status.detail);
}

TEST(StatusTest, BufferSizing) {
    Status status;
    ASSERT_NE(Status::reserveDetail(status, 2), nullptr);
    EXPECT_EQ(status.capacity, 512u);
    EXPECT_EQ(status.detail[511], 'J');

    // 510 characters of text, its terminator and the sentinel fill the first buffer exactly.
    std::string text = "{\"k\":\"" + std::string(502, 'x') + "\"}";
    ASSERT_EQ(text.size(), 510u);
    ASSERT_NE(Status::setDetail(status, text.c_str()), nullptr);
    EXPECT_EQ(status.capacity, 512u);

    // The text is already full, so adding the site has to double the buffer. The pointer returned
    // here marks the closing brace, where the new members go in.
    char* end = Status::reserveDetail(status, 2);
    ASSERT_NE(Status::addSourceLocation(status, end, kSite), nullptr);
    EXPECT_EQ(status.capacity, 1024u);
    EXPECT_EQ(status.detail[1023], 'J');
    // The first 509 characters survive; the 510th was the closing brace, which has moved behind
    // the new members.
    EXPECT_EQ(std::string(status.detail).substr(0, 510 - 1), text.substr(0, 509));
}

TEST(StatusTest, ReserveRefusesHugeRequestsWithoutCallingBack) {
    Status status;
    status.reallocate = [](Status&, std::int32_t) -> bool {
        ADD_FAILURE() << "callback called";
        return false;
    };
    // With terminator and sentinel this comes to 2147483648 bytes, one more than the callback's
    // 32-bit signed capacity can express.
    EXPECT_EQ(Status::reserveDetail(status, 2147483646u), nullptr);
}

TEST(StatusTest, StatusWithoutBufferCannotGrow) {
    Status status;
    // Gives growDetail a valid position to receive, though it belongs to no detail buffer.
    char dummy = '}';
    EXPECT_EQ(Status::growDetail(status, &dummy), nullptr);
}

// Does the same as the default callback but has another address, which is enough to make a merge
// treat the two buffers as not interchangeable.
bool otherReallocate(Status& status, std::int32_t capacity) {
    return Status::defaultReallocate(status, capacity);
}

TEST(StatusTest, MergeFromMovesDetailBetweenSameCallbacks) {
    Status source;
    Status::setCodeWithConstant(source, -1, kSite);
    char* buffer = source.detail;
    Status target;
    bool complete = false;
    EXPECT_TRUE(Status::mergeFrom(target, source, &complete));
    EXPECT_TRUE(complete);
    EXPECT_EQ(target.code, -1);
    EXPECT_EQ(target.detail, buffer);
    // The source keeps its code after the move and gives up just the buffer, so it can still be
    // tested for failure.
    EXPECT_EQ(source.code, -1);
    EXPECT_EQ(source.detail, nullptr);
    EXPECT_EQ(source.capacity, 0u);
}

TEST(StatusTest, MergeFromCopiesDetailBetweenDifferentCallbacks) {
    Status source;
    source.reallocate = &otherReallocate;
    Status::setCodeWithConstant(source, -1, kSite);
    Status target;
    EXPECT_TRUE(Status::mergeFrom(target, source));
    EXPECT_NE(target.detail, source.detail);
    EXPECT_STREQ(target.detail, source.detail);

    // setCode made no detail here, yet a merge that takes effect across different callbacks still
    // leaves the target an empty object.
    Status warningOnly;
    warningOnly.reallocate = &otherReallocate;
    Status::setCode(warningOnly, 3);
    Status target2;
    EXPECT_TRUE(Status::mergeFrom(target2, warningOnly));
    EXPECT_STREQ(target2.detail, "{}");
}

// A record a caller made without a callback, on its own buffer of `capacity` bytes (none for 0).
struct CallersRecord {
    // The buffer is filled with 'x' so that a missing terminator shows up as stray text. The
    // record must not be copied or moved, since detail points into its own string.
    explicit CallersRecord(std::uint32_t capacity) : buffer(capacity, 'x') {
        status.reallocate = nullptr;
        status.capacity = capacity;
        status.detail = capacity == 0 ? nullptr : buffer.data();
    }
    // Runs before the members are destroyed, so the status no longer refers to memory that the
    // string owns.
    ~CallersRecord() {
        status.detail = nullptr;
        status.capacity = 0;
    }
    std::string buffer;
    Status status;
};

// {"error_constant":"ivierrors::ERR_NULL_POINTER","file":"foundation/x.cpp","line":38,...}: the first
// member alone takes 48 characters with its braces, the first two 74; terminator and sentinel take two more.
TEST(StatusTest, ARecordWithoutCallbackGetsTheCodeAndTheWholeMembersItsBufferHolds) {
    struct Case {
        std::uint32_t capacity;
        const char* detail;
    };
    // An empty object needs 4 bytes, two braces plus terminator and sentinel, so 3 bytes hold just
    // an empty string. Members are written whole or not at all: 75 bytes still stop after the
    // first.
    const Case cases[] = {
        {0, nullptr},
        {3, ""},
        {4, "{}"},
        {49, "{}"},
        {50, R"({"error_constant":"ivierrors::ERR_NULL_POINTER"})"},
        {75, R"({"error_constant":"ivierrors::ERR_NULL_POINTER"})"},
        {76, R"({"error_constant":"ivierrors::ERR_NULL_POINTER","file":"foundation/x.cpp"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        Status raised;
        Status::setCodeWithConstant(raised, -1, kSite);
        // mergeFrom goes first and must leave raised intact for mergeCopy. It does, because the
        // record has no callback in common with raised and the detail is therefore copied.
        for (const bool move : {true, false}) {
            CallersRecord record(c.capacity);
            // Starts as true so that the check below proves the call wrote false.
            bool complete = true;
            EXPECT_TRUE(move ? Status::mergeFrom(record.status, raised, &complete)
                             : Status::mergeCopy(record.status, raised, &complete));
            EXPECT_FALSE(complete);
            EXPECT_EQ(record.status.code, -1);
            EXPECT_EQ(record.status.capacity, c.capacity);
            if (c.detail)
                EXPECT_STREQ(record.status.detail, c.detail);
            else
                EXPECT_EQ(record.status.detail, nullptr);
        }
    }
}

TEST(StatusTest, ARaiseIntoARecordWithoutCallbackStopsAtItsBuffer) {
    // 50 bytes fit the first member exactly: 48 characters, the terminator and the sentinel.
    CallersRecord record(50);
    EXPECT_TRUE(Status::setCodeWithConstant(record.status, -1, kSite));
    EXPECT_STREQ(record.status.detail, R"({"error_constant":"ivierrors::ERR_NULL_POINTER"})");
    CallersRecord none(0);
    EXPECT_TRUE(Status::setCodeWithConstant(none.status, -1, kSite));
    EXPECT_EQ(none.status.detail, nullptr);
}

// The header promises a record whose detail is null the code alone, whatever capacity it claims and whether
// or not it brings a callback.
TEST(StatusTest, ARecordClaimingACapacityWithoutABufferGetsTheCodeAlone) {
    Status raised;
    Status::setCodeWithConstant(raised, -1, kSite);
    // Way 0 merges, way 1 raises and way 2 just reserves. The capacities run from too small for an
    // empty object up to the largest 32-bit value, so no size check alone can stand in for the
    // null check.
    for (const Status::Reallocate reallocate : {Status::Reallocate{}, &Status::defaultReallocate})
        for (const std::uint32_t capacity : {1u, 3u, 76u, 4096u, 0xFFFFFFFFu})
            for (const int way : {0, 1, 2}) {
                SCOPED_TRACE(::testing::Message()
                             << capacity << (reallocate ? " with" : " without") << " callback, way " << way);
                Status record;
                record.reallocate = reallocate;
                record.capacity = capacity;
                if (way == 0)
                    Status::mergeCopy(record, raised);
                else if (way == 1)
                    Status::setCodeWithConstant(record, -1, kSite);
                else
                    EXPECT_EQ(Status::reserveDetail(record, 2), nullptr);
                // A reservation that fails returns null without raising a code of its own.
                EXPECT_EQ(record.code, way == 2 ? 0 : -1);
                EXPECT_EQ(record.detail, nullptr);
                EXPECT_EQ(record.capacity, capacity);
                // Takes back the false claim before the record is destroyed, so the destructor
                // meets an ordinary empty status.
                record.capacity = 0;
            }
}

TEST(StatusTest, MergeCopyKeepsSource) {
    Status source;
    Status::setCodeWithConstant(source, 4, kSite);
    Status target;
    EXPECT_TRUE(Status::mergeCopy(target, source));
    EXPECT_STREQ(target.detail, source.detail);
    EXPECT_FALSE(Status::mergeCopy(target, source)) << "a second warning does not take effect";
}

TEST(StatusTest, AssignIgnoresPrecedence) {
    Status target;
    Status::setCodeWithConstant(target, -1, kSite);
    Status plain;
    Status::setCode(plain, 7);
    // The warning 7 replaces the error -1, which setCode would have refused.
    EXPECT_TRUE(Status::assign(target, plain));
    EXPECT_EQ(target.code, 7);
    EXPECT_EQ(target.detail, nullptr) << "assign from a status without buffer releases the buffer";
}

}  // namespace
}  // namespace qxerr
