// The timed wait for the end of generation.
#include "api/GenerationWait.h"

#include <gtest/gtest.h>

#include <chrono>

#include "foundation/qxerr/Exception.h"
#include "tests/support/RaisedException.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// Runs one wait and turns its outcome into a number: the code of the exception it raises, or 0
// when it returns normally.
std::int32_t waitCode(std::int32_t maxTime, bool simulated, const std::function<bool()>& isDone) {
    return qxtest::raisedCode([&] { waitUntilDone(maxTime, simulated, isDone); });
}

TEST(GenerationWait, AMaxTimeBelowMinusOneIsRefusedBeforeTheBoardIsAsked) {
    int polls = 0;
    // The predicate counts the call and then answers true, so a wait that asked first would show
    // in polls, which has to stay 0.
    EXPECT_EQ(waitCode(-2, false, [&] { return ++polls, true; }), qxtest::kIviInvalidParameter);
    EXPECT_EQ(waitCode(-2, true, [&] { return ++polls, true; }), qxtest::kIviInvalidParameter);
    EXPECT_EQ(polls, 0);
}

TEST(GenerationWait, ASimulatedBoardIsDoneAtOnceWithoutBeingAsked) {
    int polls = 0;
    // The predicate answers false, so asking it would time out for 0 and 100 and never end for -1,
    // which sets no limit.
    for (std::int32_t maxTime : {-1, 0, 100})
        EXPECT_EQ(waitCode(maxTime, true, [&] { return ++polls, false; }), 0) << maxTime;
    EXPECT_EQ(polls, 0);
}

TEST(GenerationWait, ZeroOnlyLooksOnce) {
    int polls = 0;
    EXPECT_EQ(waitCode(0, false, [&] { return ++polls, false; }), qxtest::kErrorOperationTimedOut);
    EXPECT_EQ(polls, 1);
    EXPECT_EQ(waitCode(0, false, [] { return true; }), 0);
}

TEST(GenerationWait, PollsUntilTheBoardFinishesWithoutALimit) {
    int polls = 0;
    EXPECT_EQ(waitCode(-1, false, [&] { return ++polls >= 50; }), 0);
    // The 50th poll is the first true one and ends the polling; the final check is the 51st and
    // still gets true because the predicate tests >= 50.
    EXPECT_EQ(polls, 51) << "the final check asks once more";
}

TEST(GenerationWait, ABoardThatNeverFinishesTimesOutAfterMaxTime) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(waitCode(20, false, [] { return false; }), qxtest::kErrorOperationTimedOut);
    // Only the lower bound is checked, as a busy machine may return later than 20 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}

TEST(GenerationWait, AFailingPollEndsTheWaitAtOnce) {
    int polls = 0;
    // The return type is spelled out because a body without a return statement would deduce void,
    // which std::function<bool()> does not accept.
    const std::int32_t code = waitCode(-1, false, [&]() -> bool {
        ++polls;
        ::qxerr::throwError(static_cast<std::int32_t>(static_cast<std::int32_t>(0xBFFA0059)),
                            QXERR_SITE("ivierrors::ERR_INSTRUMENT"));
    });
    EXPECT_EQ(code, static_cast<std::int32_t>(0xBFFA0059));
    EXPECT_EQ(polls, 1);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
