/*
 * Follows the reference count of a Session through manual calls, SessionReference objects and the
 * waits used when closing. takeReference and dropReference answer the new count, which the tests
 * use to read it. A session is destroyed when its count drops to 0, and a wait ends once no more
 * than one holder is left.
 */
#include "frameworks/atat/session/Session.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace atat {
namespace {

class CountedSession : public Session {
public:
    explicit CountedSession(bool& destroyed) : destroyed_(destroyed) {}
    ~CountedSession() override { destroyed_ = true; }
    std::string getName() const override { return "cal0"; }

private:
    // Refers to a flag in the test, which must outlive the session because the destructor writes
    // to it.
    bool& destroyed_;
};

TEST(SessionTest, DroppingTheLastReferenceDestroysTheSession) {
    bool destroyed = false;
    auto* session = new CountedSession(destroyed);
    EXPECT_EQ(session->takeReference(), 1);
    {
        SessionReference<CountedSession> reference(session);
        SessionReference<CountedSession> copy = reference;
        // One reference taken by hand, one each for reference and copy, and this one make 4. After
        // the drop and the end of the scope, 1 is left.
        EXPECT_EQ(session->takeReference(), 4);
        EXPECT_EQ(session->dropReference(), 3);
    }
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(session->dropReference(), 0);
    EXPECT_TRUE(destroyed);
}

TEST(SessionTest, WaitReturnsForTheOnlyHolderAndForAnUnreferencedSession) {
    bool destroyed = false;
    // Lives on the stack, so the reference taken below is not dropped: reaching 0 would delete an
    // object that was not allocated with new.
    CountedSession unreferenced(destroyed);
    unreferenced.waitUntilRefCountIsOne();
    EXPECT_EQ(unreferenced.takeReference(), 1);  // the count was 0 and stayed so

    SessionReference<CountedSession> only(new CountedSession(destroyed));
    only->waitUntilRefCountIsOne();
    EXPECT_EQ(only->takeReference(), 2);  // the count was the only holder's 1
    EXPECT_EQ(only->dropReference(), 1);
    EXPECT_FALSE(destroyed);
}

TEST(SessionTest, WaitReturnsOnceOtherHoldersHaveDropped) {
    bool destroyed = false;
    SessionReference<CountedSession> closing(new CountedSession(destroyed));
    SessionReference<CountedSession> user = closing;
    std::atomic<bool> dropping{false};
    // The reference is moved into the thread, leaving user empty; a copy left in user would keep
    // the wait from ending.
    std::thread worker([held = std::move(user), &dropping]() mutable {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Set before the drop, so a wait that returned too early would find it still false.
        dropping = true;
        held.reset();
    });
    closing->waitUntilRefCountIsOne();
    EXPECT_TRUE(dropping);
    worker.join();
    closing.reset();
    EXPECT_TRUE(destroyed);
}

TEST(SessionTest, AWaitWithADeadlineAnswersWhetherTheOtherHoldersDroppedByThen) {
    bool destroyed = false;
    SessionReference<CountedSession> closing(new CountedSession(destroyed));
    SessionReference<CountedSession> user = closing;
    EXPECT_FALSE(
        closing->waitUntilRefCountIsOne(std::chrono::steady_clock::now() + std::chrono::milliseconds(10)));
    user.reset();
    // The deadline is already reached, but the answer is true because closing is the sole holder
    // by now.
    EXPECT_TRUE(closing->waitUntilRefCountIsOne(std::chrono::steady_clock::now()));
    EXPECT_FALSE(destroyed);
}

TEST(SessionTest, AReleasedReferenceNeverDestroysTheSession) {
    bool destroyed = false;
    SessionReference<CountedSession> kept(new CountedSession(destroyed));
    // Gives up the pointer without lowering the count, so the caller has to drop that reference
    // itself.
    CountedSession* session = kept.release();
    EXPECT_FALSE(kept);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(session->dropReference(), 0) << "the released reference is still counted";
    EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace atat
