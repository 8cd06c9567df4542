#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace qxslidtest {

// The peer program (SessionPeer.cpp) in a process of its own, spoken to line by line. Started by
// fork and exec, so nothing of this (threaded, instrumented) process runs on in the child.
class PeerProcess {
public:
    explicit PeerProcess(const std::string& sharedStateDirectory)
        : PeerProcess(QXSLID_SESSION_PEER, {sharedStateDirectory}) {}
    // Another peer program, given its arguments.
    PeerProcess(std::string program, std::vector<std::string> arguments) {
        // A peer that died must fail the test, not end it.
        ::signal(SIGPIPE, SIG_IGN);
        int toPeer[2];
        int fromPeer[2];
        if (::pipe2(toPeer, O_CLOEXEC) != 0 || ::pipe2(fromPeer, O_CLOEXEC) != 0)
            ADD_FAILURE() << "pipe failed";
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, toPeer[0], STDIN_FILENO);
        ::posix_spawn_file_actions_adddup2(&actions, fromPeer[1], STDOUT_FILENO);
        std::vector<char*> argv{program.data()};
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            ADD_FAILURE() << "cannot start " << program;
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(toPeer[0]);
        ::close(fromPeer[1]);
        input_ = toPeer[1];
        output_ = fromPeer[0];
    }
    ~PeerProcess() {
        if (pid_ > 0)
            quit(std::chrono::seconds(10));
        ::close(input_);
        ::close(output_);
    }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    pid_t pid() const { return pid_; }

    void send(const std::string& line) {
        const std::string text = line + "\n";
        (void)!::write(input_, text.data(), text.size());
    }
    // The next line, or "" when none comes in time.
    std::string readLine(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            const std::size_t end = buffered_.find('\n');
            if (end != std::string::npos) {
                std::string line = buffered_.substr(0, end);
                buffered_.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd poller{output_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&poller, 1, static_cast<int>(left.count())) <= 0)
                return {};
            char chunk[256];
            const ssize_t got = ::read(output_, chunk, sizeof chunk);
            if (got <= 0)
                return {};
            buffered_.append(chunk, static_cast<std::size_t>(got));
        }
    }
    std::string expectLine(std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        std::string line = readLine(timeout);
        EXPECT_FALSE(line.empty()) << "peer " << pid_ << " did not answer in time";
        return line;
    }
    std::string ask(const std::string& line) {
        send(line);
        return expectLine();
    }
    // Tells the peer to end and waits for its end (it removes its records on the way out), killing it
    // once the limit has passed. Its wait status, or -1 when it had to be killed.
    int quit(std::chrono::milliseconds limit) {
        send("quit");
        readLine(limit);
        const int waitStatus = reap(limit);
        if (waitStatus < 0)
            ADD_FAILURE() << "peer " << pid_ << " did not end";
        kill();
        return waitStatus;
    }
    // Stops the peer at once and reaps it, so that it no longer counts as alive.
    void kill() {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    int reap(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        do {
            int waitStatus = 0;
            if (::waitpid(pid_, &waitStatus, WNOHANG) == pid_) {
                pid_ = -1;
                return waitStatus;
            }
            ::usleep(10000);
        } while (std::chrono::steady_clock::now() < deadline);
        return -1;
    }

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string buffered_;
};

}  // namespace qxslidtest
