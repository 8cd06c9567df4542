/*
 * Checks a reference-counted pointer whose constructor takes a status. Copies share one count, and
 * the release that brings it to zero deletes the object, from whichever thread it comes.
 */
#include "foundation/qxhtl/SharedPtr.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using qxerr::Status;

// Counts deletions through a reference, so the counter must outlive the object.
struct Counted {
    explicit Counted(int& deletions) : deletions_(deletions) {}
    ~Counted() { ++deletions_; }
    int& deletions_;
};

TEST(SharedPtrTest, LastReleaseDeletesTheObjectOnce) {
    int deletions = 0;
    Status status;
    qxhtl::SharedPtr<Counted> first(new Counted(deletions), status);
    ASSERT_EQ(status.code, 0);
    {
        qxhtl::SharedPtr<Counted> second = first;
        EXPECT_EQ(first.useCount(), 2);
        first.reset();
        EXPECT_EQ(deletions, 0);
        EXPECT_EQ(second.useCount(), 1);
    }
    EXPECT_EQ(deletions, 1);
}

TEST(SharedPtrTest, CopiesReleasedFromManyThreadsDeleteOnce) {
    int deletions = 0;
    Status status;
    qxhtl::SharedPtr<Counted> shared(new Counted(deletions), status);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([copy = shared]() mutable {
            for (int i = 0; i < 1000; ++i) {
                qxhtl::SharedPtr<Counted> inner = copy;
            }
        });
    }
    shared.reset();
    // The last release may happen in a worker, so the plain int is read after all have been
    // joined.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(deletions, 1);
}

TEST(SharedPtrTest, FailedStatusDeletesTheObjectAndLeavesThePointerEmpty) {
    int deletions = 0;
    Status status;
    Status::setCode(status, -7);
    // The pointer takes ownership even when the status has failed: it deletes the object at once,
    // and the caller must not.
    qxhtl::SharedPtr<Counted> pointer(new Counted(deletions), status);
    EXPECT_FALSE(pointer);
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(status.code, -7);
}

}  // namespace
