/*
 * Tests the session table and the guard that wraps a call on it. SessionManager lists sessions
 * under counted handles, refuses duplicate names and passes its reference on when a session is
 * removed. ErrorHandler looks a session up by handle, holds it for the length of the call and
 * turns a thrown exception into a status for the caller's record. The last test feeds
 * translateException different kinds of exception and checks the resulting code and detail text.
 */
#include "frameworks/atat/session/SessionManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <new>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/qxerr/Exception.h"
#include "frameworks/atat/session/ErrorHandler.h"

namespace atat {
namespace {

// A session reduced to its name, which is what the table compares to detect duplicates.
class NamedSession : public Session {
public:
    explicit NamedSession(std::string name) : name_(std::move(name)) {}
    std::string getName() const override { return name_; }

private:
    std::string name_;
};

// The table leaves the sessions still listed at its end alone (as a library being unloaded must); a
// test's table takes back what the test listed.
class Table : public SessionManager<unsigned long, NamedSession> {
public:
    using SessionManager::SessionManager;
    ~Table() {
        // The list may still hold handles the test has removed itself; removing those again just
        // gives an empty reference. For the others the returned reference is dropped at once.
        for (const unsigned long handle : listed)
            removeSession(handle);
    }
    std::vector<unsigned long> listed;
};

// Lists a new session named `name`; answers its handle. The table keeps the only reference.
unsigned long add(Table& table, const std::string& name) {
    // Holds the session until the function returns. If the table refuses it, this is the last
    // reference and the session is destroyed here.
    const SessionReference<NamedSession> session(new NamedSession(name));
    const unsigned long handle = table.addSession(*session);
    // Zero means the session was refused, so there is nothing to take back later.
    if (handle != 0)
        table.listed.push_back(handle);
    return handle;
}

TEST(SessionManagerTest, HandlesCountFromOneAndAreNotReusedAfterRemoval) {
    Table table;
    EXPECT_EQ(add(table, "1"), 1u);
    EXPECT_EQ(add(table, "2"), 2u);
    EXPECT_EQ(add(table, "3"), 3u);
    const SessionReference<NamedSession> removed = table.removeSession(2);
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->getName(), "2");
    EXPECT_FALSE(table.removeSession(2));
    EXPECT_FALSE(table.findSession(2));
    EXPECT_EQ(table.findSession(3)->getName(), "3");
    // Handle 2 is free again, yet the counter carries on to 4, so an old handle cannot reach a
    // newer session.
    EXPECT_EQ(add(table, "4"), 4u);
}

TEST(SessionManagerTest, ASessionWhoseNameIsListedInAnyCaseIsRefused) {
    Table table;
    EXPECT_EQ(add(table, "cal"), 1u);
    EXPECT_EQ(add(table, "CAL"), 0u);
    // The refused "CAL" used up no handle, so the next session gets 2.
    EXPECT_EQ(add(table, "cal2"), 2u);
}

TEST(SessionManagerTest, TheCounterWrapsPastZero) {
    constexpr unsigned long kLast = std::numeric_limits<unsigned long>::max();
    // Starts the counter two steps before the wrap: the handles are max - 1, max and then 1. Zero
    // has to be skipped because it signals a refusal.
    Table table(kLast - 1);
    EXPECT_EQ(add(table, "a"), kLast - 1);
    EXPECT_EQ(add(table, "b"), kLast);
    EXPECT_EQ(add(table, "c"), 1u);
    EXPECT_EQ(table.findSession(kLast)->getName(), "b");
}

TEST(SessionManagerTest, RemovalHandsOverTheTablesReference) {
    Table table;
    const unsigned long handle = add(table, "1");
    SessionReference<NamedSession> taken = table.removeSession(handle);
    ASSERT_TRUE(taken);
    // The count was 1 for taken, and this call makes it 2. A reference left behind in the table
    // would make it 3.
    EXPECT_EQ(taken->takeReference(), 2) << "the removed reference is the only one";
    // Balances the call above, so that taken destroys the session when it goes out of scope.
    taken->dropReference();
}

// Tells the guard how to fail on an unknown handle. It throws a plain standard exception, so the
// failure ends up as the general code -52003.
struct UnknownSession {
    [[noreturn]] static void raiseInvalidSession(unsigned long) {
        throw std::out_of_range("no such session");
    }
};

// What the guard returns and leaves in the caller's record when a call on an unknown handle fails.
TEST(ErrorHandlerTest, AFailureReplacesSuccessAndWarningsButNotAnEarlierError) {
    Table table;
    const struct {
        std::int32_t recorded;
        std::int32_t recordAfter;
    } cases[] = {{0, -52003}, {5, -52003}, {-7, -7}};
    // The guard starts from the code already recorded. After the failure its own code is -52003 in
    // all three cases, but an earlier error such as -7 stays in the record, while 0 and the
    // warning 5 are overwritten.
    for (const auto& c : cases) {
        qxerr::Status record;
        qxerr::Status::setCode(record, c.recorded);
        ErrorHandler<Table, UnknownSession> guard(table, &record);
        EXPECT_EQ(guard.code(), c.recorded);
        try {
            guard.getSession(9ul);
        } catch (...) {
            // Takes no argument and works on the exception being handled, so it has to be called
            // inside a catch block.
            guard.handleException();
        }
        EXPECT_EQ(guard.code(), -52003) << c.recorded;
        EXPECT_EQ(record.code, c.recordAfter) << c.recorded;
    }
    // A null record is allowed; the guard then starts from 0.
    ErrorHandler<Table, UnknownSession> withoutRecord(table, nullptr);
    EXPECT_EQ(withoutRecord.code(), 0);
}

TEST(ErrorHandlerTest, TheSessionIsLookedUpOnceAndHeldUntilTheGuardEnds) {
    Table table;
    const unsigned long handle = add(table, "1");
    {
        ErrorHandler<Table, UnknownSession> guard(table, nullptr);
        NamedSession* first = guard.getSession(handle).get();
        // The handle is now gone from the table, so the second lookup can only succeed from the
        // reference the guard already holds.
        SessionReference<NamedSession> closing = table.removeSession(handle);
        EXPECT_EQ(guard.getSession(handle).get(), first) << "the call keeps what it found";
    }
}

// The status a failure of each kind becomes.
TEST(TranslateExceptionTest, EachKindOfExceptionGivesItsCodeAndText) {
    using ::testing::HasSubstr;
    using ::testing::Not;
    // An empty what means that the detail must not contain a std_exception_what entry, as for the
    // library's own error and a thrown int.
    const struct {
        std::function<void()> raise;
        std::int32_t code;
        std::string constant;
        std::string what;
    } cases[] = {
        {[] { ::qxerr::throwError(static_cast<std::int32_t>(-1234), QXERR_SITE("own::error")); }, -1234,
         "own::error", ""},
        {[] { throw std::bad_alloc(); }, -52000, "Errors::outOfMemoryError", "std::bad_alloc"},
        {[] { throw std::runtime_error("wheels came off"); }, -52003, "Errors::internalSoftwareError",
         "wheels came off"},
        {[] { throw 42; }, -52003, "Errors::internalSoftwareError", ""},
    };
    for (const auto& c : cases) {
        qxerr::Status status;
        try {
            c.raise();
        } catch (...) {
            translateException(status);
        }
        EXPECT_EQ(status.code, c.code) << c.constant;
        // The closing quote is part of the match, so a longer constant with the same beginning
        // does not pass.
        EXPECT_THAT(status.detailText(), HasSubstr(R"("error_constant":")" + c.constant + "\""));
        if (c.what.empty())
            EXPECT_THAT(status.detailText(), Not(HasSubstr("std_exception_what")));
        else
            EXPECT_THAT(status.detailText(), HasSubstr(R"("std_exception_what":")" + c.what + "\""));
    }
}

}  // namespace
}  // namespace atat
