// exit() while a call on a session never returns: the closers at exit wait for the call only so long, and
// leave its session open rather than free it under the call.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/foundation/qxxlator/TempDirectory.h"

namespace {

// Far beyond the wait of the closers, which the program sets to 200 ms.
constexpr auto kExitLimit = std::chrono::seconds(30);

struct Outcome {
    bool exited = false;
    int status = 0;
    std::string errors;  // what the program wrote to stderr, where the sanitizers report too
};

Outcome runProgram(const std::string& busySession) {
    const qxxlator::test::TempDirectory sharedState;
    const std::string errors = sharedState / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> arguments = {QX_EXIT_WITH_CALL_IN_FLIGHT, sharedState.path().string(),
                                          busySession};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Outcome outcome;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return outcome;
    }
    const auto limit = std::chrono::steady_clock::now() + kExitLimit;
    while (!outcome.exited && std::chrono::steady_clock::now() < limit) {
        outcome.exited = waitpid(child, &outcome.status, WNOHANG) == child;
        if (!outcome.exited)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!outcome.exited) {
        kill(child, SIGKILL);
        waitpid(child, &outcome.status, 0);
    }
    std::ifstream written(errors);
    outcome.errors.assign(std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>());
    return outcome;
}

TEST(ExitWithCallInFlight, ExitEndsAndLeavesTheBusySessionOpenWhicheverKindItIs) {
    for (const char* busySession : {"calibration", "ivi"}) {
        const Outcome outcome = runProgram(busySession);
        EXPECT_TRUE(outcome.exited) << busySession << ": still running after " << kExitLimit.count() << " s";
        EXPECT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0)
            << busySession << ": status " << outcome.status;
        EXPECT_EQ(outcome.errors, "") << busySession;
    }
}

}  // namespace
