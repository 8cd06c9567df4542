#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace CodeMart {

// Answers once whether the kernel is a real-time kernel: its flag file reads "1". The first call reads
// the file; every later call, from any thread, answers the stored result. Threads that arrive while the
// file is read wait with a growing sleep.
class tRealtimeProbe {
public:
    explicit tRealtimeProbe(std::string flagFile) : flagFile_(std::move(flagFile)) {}
    bool isRealtime();

private:
    bool readFlagFile() const;

    const std::string flagFile_;
    std::atomic<bool> done_{false};
    bool result_ = false;
    std::atomic<std::uint64_t> spin_{0};
};

// The process-wide probe of "/sys/kernel/realtime".
bool isRealtimeKernel();

// Sleeps on the monotonic clock, again for the remaining time after a signal.
void sleepMilliseconds(std::uint64_t milliseconds);

}  // namespace CodeMart
