#pragma once

#include <atomic>

#include "foundation/files/OwnDescription.h"

namespace qxhtl {

// The process that made an object, or took it over last. A child made by fork inherits a copy of the
// object but not the threads, locks and sessions behind it: at its exit it leaves them to the process that
// made them. Any thread.
class OwningProcess {
public:
    OwningProcess() : generation_(qxfiles::forkGeneration()) {}
    OwningProcess(const OwningProcess&) = delete;
    OwningProcess& operator=(const OwningProcess&) = delete;

    bool isThisProcess() const {
        return generation_.load(std::memory_order_relaxed) == qxfiles::forkGeneration();
    }
    void takeOver() { generation_.store(qxfiles::forkGeneration(), std::memory_order_relaxed); }

private:
    std::atomic<unsigned> generation_;
};

}  // namespace qxhtl
