// exit() while a call on a session never returns: the closers at exit wait for the call only so long, and
// leave its session open rather than free it under the call.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/foundation/qxxlator/TempDirectory.h"
#include "tests/support/ChildProgram.h"

namespace {

// Far beyond the wait of the closers, which the program sets to 200 ms.
constexpr auto kExitLimit = std::chrono::seconds(30);

qxtest::ChildOutcome runProgram(const std::string& busySession) {
    const qxxlator::test::TempDirectory sharedState;
    return qxtest::runChildProgram({QX_EXIT_WITH_CALL_IN_FLIGHT, sharedState.path().string(), busySession},
                                   kExitLimit);
}

TEST(ExitWithCallInFlight, ExitEndsAndLeavesTheBusySessionOpenWhicheverKindItIs) {
    for (const char* busySession : {"calibration", "ivi"}) {
        const qxtest::ChildOutcome outcome = runProgram(busySession);
        EXPECT_TRUE(outcome.exited) << busySession << ": still running after " << kExitLimit.count() << " s";
        EXPECT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0)
            << busySession << ": status " << outcome.status;
        EXPECT_EQ(outcome.errors, "") << busySession;
    }
}

}  // namespace
