#pragma once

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

namespace qxtest {

// How a program run as a child process ended: whether it exited within the time given, its wait status,
// when it was seen to end and what it wrote to stderr (where the sanitizers report).
struct ChildOutcome {
    bool exited = false;
    int status = 0;
    std::chrono::steady_clock::time_point ended;
    std::string errors;

    bool exitedCleanly() const {
        return exited && WIFEXITED(status) && WEXITSTATUS(status) == 0 && errors.empty();
    }
};

// Runs arguments[0] with the arguments that follow it; one still running after `limit` is killed.
inline ChildOutcome runChildProgram(std::vector<std::string> arguments,
                                    std::chrono::milliseconds limit = std::chrono::hours(1)) {
    const qxxlator::test::TempDirectory folder;
    const std::string errors = folder / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ChildOutcome outcome;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return outcome;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!outcome.exited && std::chrono::steady_clock::now() < deadline) {
        outcome.exited = waitpid(child, &outcome.status, WNOHANG) == child;
        if (!outcome.exited)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!outcome.exited) {
        kill(child, SIGKILL);
        waitpid(child, &outcome.status, 0);
    }
    outcome.ended = std::chrono::steady_clock::now();
    std::ifstream written(errors);
    outcome.errors.assign(std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>());
    return outcome;
}

}  // namespace qxtest
