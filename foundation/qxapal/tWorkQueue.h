#pragma once

#include <condition_variable>
#include <cstddef>
#include <list>
#include <mutex>

#include "foundation/qxapal/CqxCS.h"
#include "foundation/qxapal/tThreadController.h"

namespace qx6634_sae::nQXAPAL000 {

// A recursive, priority-inheriting mutex.
using tFastMutex = CodeMart::CqxCS;

// One job of a work queue. The queue owns a job from enqueue on: `execute` runs it and deletes it.
class tWorkItemWrapper {
public:
    virtual ~tWorkItemWrapper() = default;
    // Runs the job and deletes it; never throws.
    virtual void execute() noexcept = 0;
    // Called under the queue's mutex when a worker takes the job off the list.
    virtual void dequeued() noexcept {}
};

namespace detail {

// An auto-reset event: a set wakes one waiter, and a wait that returns clears the flag.
class tWorkEvent {
public:
    void set() {
        {
            const std::lock_guard<std::mutex> guard(mutex_);
            signalled_ = true;
        }
        condition_.notify_one();
    }
    void wait() {
        std::unique_lock<std::mutex> guard(mutex_);
        condition_.wait(guard, [this] { return signalled_; });
        signalled_ = false;
    }

private:
    std::mutex mutex_;
    std::condition_variable condition_;
    bool signalled_ = false;
};

}  // namespace detail

// Runs jobs first in, first out on N worker threads started at construction. Destruction lets the
// workers finish every job queued before it (a worker looks at its stop flag only when the job list is
// empty), then joins them.
//
// Threads: any thread may enqueue; the owner constructs and destroys. Jobs run without the mutex, up to
// N at a time, each entirely on one worker.
template <class M, unsigned N>
class tWorkQueue {
public:
    // Starts the workers under `threadName` with normal scheduling. A worker that cannot be started leaves
    // its failure in the status and starts no further worker; the ones started are then stopped again.
    tWorkQueue(M& mutex, const char* threadName, nQXAPALS100::tStatus& status) : mutex_(&mutex) {
        for (Slot& slot : slots_) {
            slot.queue = this;
            slot.controller.startWithPriority(&slot, 0, threadName, status);
            if (status.isFatal())
                break;
            const std::lock_guard<M> guard(*mutex_);
            ++running_;
            slot.started = true;
        }
        if (status.isFatal())
            stop();
    }
    ~tWorkQueue() { stop(); }
    tWorkQueue(const tWorkQueue&) = delete;
    tWorkQueue& operator=(const tWorkQueue&) = delete;

    // Takes the job over.
    void enqueue(tWorkItemWrapper* job) {
        {
            const std::lock_guard<M> guard(*mutex_);
            jobs_.push_back(job);
        }
        work_.set();
    }

private:
    struct Slot : qxVelmarQXFgenPlugin::nQXAPAL000::iThread {
        void run() override { queue->work(*this); }

        tWorkQueue* queue = nullptr;
        qxVelmarQXFgenPlugin::nQXAPAL000::tThreadController controller;
        bool started = false;
        bool stopRequested = false;
    };

    void work(Slot& slot) {
        for (;;) {
            std::unique_lock<M> guard(*mutex_);
            if (jobs_.empty()) {
                if (slot.stopRequested)
                    break;
                guard.unlock();
                work_.wait();
                continue;
            }
            tWorkItemWrapper* job = jobs_.front();
            jobs_.pop_front();
            job->dequeued();
            const bool more = !jobs_.empty();
            guard.unlock();
            if (more)
                work_.set();
            job->execute();
        }
        bool last = false;
        {
            const std::lock_guard<M> guard(*mutex_);
            last = --running_ == 0;
        }
        // Another worker may still sleep on the work event; the last one wakes the owner.
        work_.set();
        if (last)
            stopped_.set();
    }

    void stop() {
        bool anyRunning = false;
        {
            const std::lock_guard<M> guard(*mutex_);
            for (Slot& slot : slots_)
                slot.stopRequested = true;
            anyRunning = running_ != 0;
        }
        if (anyRunning) {
            work_.set();
            stopped_.wait();
        }
        for (Slot& slot : slots_) {
            if (slot.started)
                slot.controller.join();
            slot.started = false;
        }
    }

    M* mutex_;
    detail::tWorkEvent work_;
    detail::tWorkEvent stopped_;
    std::list<tWorkItemWrapper*> jobs_;
    std::size_t running_ = 0;
    Slot slots_[N];
};

}  // namespace qx6634_sae::nQXAPAL000
