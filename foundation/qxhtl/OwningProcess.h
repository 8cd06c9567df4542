#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <atomic>

namespace qxhtl {

// The process that made an object, or took it over last. A child made by fork inherits a copy of the
// object but not the threads, locks and sessions behind it: at its exit it leaves them to the process that
// made them. Any thread.
class OwningProcess {
public:
    OwningProcess() : processID_(::getpid()) {}
    OwningProcess(const OwningProcess&) = delete;
    OwningProcess& operator=(const OwningProcess&) = delete;

    bool isThisProcess() const { return processID_.load(std::memory_order_relaxed) == ::getpid(); }
    void takeOver() { processID_.store(::getpid(), std::memory_order_relaxed); }

private:
    std::atomic<pid_t> processID_;
};

}  // namespace qxhtl
