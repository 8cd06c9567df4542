/*
 * Keeps a queue of records still to be erased, and a helper thread that asks for the session table
 * as long as the queue is not empty. add queues a removal and starts the thread if need be, a lock
 * of the table empties the queue through take, and run ends once it finds nothing left. mutex_
 * guards the queue and both flags.
 */
#include "qxslid/sessionInformationManager/DeferredRecordRemovals.h"

#include <thread>

#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxslid {

DeferredRecordRemovals::~DeferredRecordRemovals() {
    stop(kNoDeadline);
}

bool DeferredRecordRemovals::add(const DeferredRemoval& removal) {
    std::lock_guard<std::mutex> lock(mutex_);
    try {
        removals_.push_back(removal);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (running_ || stopping_)
        return true;
    thread_->join();
    nQXAPALS100::tStatus started;
    thread_->start(this, started);
    running_ = !started.isFatal();
    if (!running_)
        removals_.pop_back();
    return running_;
}

std::vector<DeferredRemoval> DeferredRecordRemovals::take() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::move(removals_);
}

void DeferredRecordRemovals::stop(LockDeadline deadline) {
    constexpr auto kPollInterval = std::chrono::milliseconds(5);
    std::unique_lock<std::mutex> lock(mutex_);
    stopping_ = true;
    while (running_ && std::chrono::steady_clock::now() < deadline) {
        lock.unlock();
        std::this_thread::sleep_for(kPollInterval);
        lock.lock();
    }
    if (!running_)
        thread_->join();
}

// A lock given up at the end of its slice is tried again at once; one refused before it (a damaged table)
// ends the wait for good.
void DeferredRecordRemovals::run() {
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_ || removals_.empty()) {
                // Cleared under the same hold of mutex_ as the emptiness test, so add either
                // queues before that test or sees running_ false and starts the thread anew.
                running_ = false;
                return;
            }
        }
        qxerr::Status status;
        // mutex_ is free here, since locking the table leads back to take, which locks it.
        lockTableOnce_(std::chrono::steady_clock::now() + kRetrySlice, status);
        if (status.isError() && status.code != qxerr::catalogue::qxapalerr_timeout.code)
            take();
    }
}

}  // namespace qxslid
