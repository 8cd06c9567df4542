#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/qxerr/Status.h"

namespace qxafa {

// Watches directories with inotify (changes of content and attributes, creation, deletion and moves;
// not accesses) and wakes one waiter per change. A self-pipe carries `cancel`; the pipe is never drained,
// so once cancelled every wait returns false at once.
//
// Threads: one thread waits; `cancel` may come from any other thread at any time. Construction and
// destruction must not overlap a wait.
class DirectoryMonitor {
public:
    static constexpr std::uint32_t kWaitForever = 0xFFFFFFFF;
    static constexpr std::uint32_t kWatchMask = 0xFCE;

    // Watches the paths in order. Nothing when the status already holds an error; a failure leaves the
    // error in the status and every descriptor opened so far closed.
    DirectoryMonitor(const char* const* paths, std::size_t count, qxerr::Status& status);
    // One path; raises the failure.
    explicit DirectoryMonitor(const char* path);
    ~DirectoryMonitor();
    DirectoryMonitor(const DirectoryMonitor&) = delete;
    DirectoryMonitor& operator=(const DirectoryMonitor&) = delete;

    // True when a change arrived (`index`, when given, receives the position of its path, or the count
    // of paths for an unknown watch). False when cancelled (status untouched), timed out (-52007) or
    // failed (-52008).
    bool wait(std::uint32_t timeoutMilliseconds, std::size_t* index, qxerr::Status& status);
    // Without a timeout; raises a failure.
    bool wait();
    void cancel();

private:
    void open(const char* const* paths, std::size_t count, qxerr::Status& status);
    void close();
    // 1 when the pipe is readable, 2 when inotify is, 0 on failure (in the status).
    int select(std::uint32_t timeoutMilliseconds, qxerr::Status& status);
    // The first pending event: true with its watch descriptor and mask, false on failure.
    bool readFirstEvent(int& watch, std::uint32_t& mask, qxerr::Status& status);

    std::vector<int> watches_;
    int inotify_ = -1;
    int pipeRead_ = -1;
    int pipeWrite_ = -1;
};

}  // namespace qxafa
