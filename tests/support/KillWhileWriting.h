// Crash safety of a file write: a forked child writes over and over and is killed with SIGKILL at a
// random moment, many times. Only for single-threaded test programs, since the child runs on after fork.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace qxtest {

inline std::string fileContents(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline std::vector<std::string> fileNamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// Forks `kills` children that each call write() without end, and kills each after a random time of up to
// maxDelay; afterCrash() runs in this process once each child is gone.
template <class Write, class AfterCrash>
void killWhileWriting(int kills, std::chrono::microseconds maxDelay, Write&& write, AfterCrash&& afterCrash) {
    std::mt19937 random(20261214);
    std::uniform_int_distribution<long> delay(0, maxDelay.count());
    for (int kill = 0; kill < kills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            try {
                for (;;)
                    write();
            } catch (...) {
            }
            ::_exit(1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own: it failed to write";
        afterCrash();
    }
}

}  // namespace qxtest
