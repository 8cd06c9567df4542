// The removals of records of sessions closed while another process held the session table.
#include "qxslid/sessionInformationManager/DeferredRecordRemovals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "tests/support/ForkedChild.h"

namespace qxslid {
namespace {

using std::chrono::steady_clock;

// A child made by fork inherits the removals and the state of the thread that makes them, not the thread:
// its stop ends at once instead of waiting for that thread until the deadline, and it takes none of its
// parent's removals.
TEST(DeferredRecordRemovals, AForkedChildNeitherWaitsForNorTakesItsParentsRemovals) {
    // The table stays held elsewhere, so the thread keeps asking for it.
    DeferredRecordRemovals removals([](LockDeadline deadline, qxerr::Status& status) {
        std::this_thread::sleep_until(
            std::min(deadline, steady_clock::now() + std::chrono::milliseconds(10)));
        QXERR_RAISE_ENTRY(status, qxerr::catalogue::qxapalerr_timeout);
    });
    ASSERT_TRUE(removals.add({7, {}}));
    EXPECT_TRUE(qxtest::answerInForkedChild([&removals] {
        const auto start = steady_clock::now();
        removals.stop(start + std::chrono::seconds(3));
        const bool atOnce = steady_clock::now() - start < std::chrono::seconds(1);
        return atOnce && removals.take().empty();
    })) << "the child waited for its parent's thread or took its parent's removals";
    EXPECT_EQ(removals.take().size(), 1u) << "the parent's removal is still due";
}

}  // namespace
}  // namespace qxslid
