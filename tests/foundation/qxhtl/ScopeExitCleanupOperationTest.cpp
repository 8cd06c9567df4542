/*
 * Checks a guard that holds a bound call and runs it when its last owner lets go. Guards are
 * handled through shared pointers, so copies refer to one guard and dismissing it through one copy
 * holds for all. The call runs at most once in these tests, and what it throws stays inside.
 */
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/qxhtl/ScopeExitCleanupOperation.h"

namespace qxVelmarQXFgenPlugin {
namespace {

struct Board {
    void release(int instance, const std::string& name) {
        released.push_back(std::to_string(instance) + name);
    }
    std::vector<std::string> released;
};

// Stands in for an exhausted heap. The converting constructor is there because the library rebinds
// an allocator from char to the type it really allocates.
template <typename T>
struct FailingAllocator {
    using value_type = T;
    FailingAllocator() = default;
    template <typename U>
    FailingAllocator(const FailingAllocator<U>&) {}
    T* allocate(std::size_t) { throw std::bad_alloc(); }
    void deallocate(T*, std::size_t) {}
    friend bool operator==(const FailingAllocator&, const FailingAllocator&) = default;
};

TEST(ScopeExitCleanupOperationTest, RunsItsBoundCallWhenReleasedUnlessDismissed) {
    Board board;
    std::string name = "wfm";
    auto guard = makeScopeExitCleanupOperation(&Board::release, &board, 3, std::ref(name));
    name = "renamed";  // bound by reference: the call sees the name as it is when it runs
    guard.reset();
    EXPECT_EQ(board.released, std::vector<std::string>{"3renamed"});

    auto dismissed = makeScopeExitCleanupOperation(&Board::release, &board, 4, std::ref(name));
    auto copy = dismissed;
    dismissed->dismiss();
    dismissed.reset();
    // This drops the last owner, the point at which the call would run had it not been dismissed.
    copy.reset();
    EXPECT_EQ(board.released.size(), 1u);
}

TEST(ScopeExitCleanupOperationTest, AFailingCleanUpDoesNotEscape) {
    bool ran = false;
    auto guard = makeScopeExitCleanupOperation([&ran] {
        ran = true;
        throw std::runtime_error("clean-up failed");
    });
    EXPECT_NO_THROW(guard.reset());
    EXPECT_TRUE(ran);
}

TEST(ScopeExitCleanupOperationTest, AGuardThatCannotBeAllocatedHasAlreadyRunItsCall) {
    int runs = 0;
    EXPECT_THROW(allocateScopeExitCleanupOperation(FailingAllocator<char>(), [&runs] { ++runs; }),
                 std::bad_alloc);
    // The clean-up has run by the time bad_alloc arrives, so the caller must not repeat it.
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
