#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include <boost/function.hpp>

#include "config-plugin/qxapal/protons/tAutoResetEvent.h"
#include "config-plugin/qxapal/protons/tNotificationDispatcher.h"
#include "foundation/qxapal/tThreadController.h"

namespace qx6634_sae::nQXAPAL000 {

namespace detail {

// Calls the callback once per change it is told of, on a thread of its own, so that a slow callback
// never delays the reading of events. `notify` may come from any thread.
template <typename Callback>
class tPnPWorker : public qxVelmarQXFgenPlugin::nQXAPAL000::iThread {
public:
    explicit tPnPWorker(Callback* callback) : callback_(callback) {}

    void notify() {
        pending_.fetch_add(1);
        wake_.set();
    }

    void run() override {
        for (;;) {
            wake_.wait();
            while (pending_.load() != 0) {
                if (stop_.load())
                    return;
                if (*callback_)
                    (*callback_)();
                pending_.fetch_sub(1);
            }
        }
    }

    void start(nQXAPALS100::tStatus& status) {
        controller_.startWithPriority(this, 0, "qx6634_sae::nQXAPAL000::tPnPWorker", status);
    }

    // A callback call that runs now completes first.
    void stop() {
        stop_.store(true);
        notify();
        controller_.join();
    }

private:
    Callback* callback_;
    std::atomic<bool> stop_{false};
    std::atomic<std::int32_t> pending_{0};
    tAutoResetEvent wake_;
    qxVelmarQXFgenPlugin::nQXAPAL000::tThreadController controller_;
};

}  // namespace detail

// Runs a notification dispatcher on a thread of its own and calls the callback once, in order, for every
// change it reports, on the worker thread. The interface names are not copied and must outlive the
// object.
//
// Threads: the creator constructs, starts and destroys; destruction cancels the dispatcher and joins both
// threads.
template <typename Dispatcher, typename Name, typename Callback>
class tPnPThreadTemplate : public qxVelmarQXFgenPlugin::nQXAPAL000::iThread {
public:
    tPnPThreadTemplate(const std::vector<Name>& interfaceNames, Callback callback)
        : interfaceNames_(interfaceNames), callback_(std::move(callback)), worker_(&callback_) {}

    ~tPnPThreadTemplate() override {
        {
            const std::lock_guard<std::mutex> guard(guard_);
            if (dispatcher_)
                dispatcher_->cancel();
        }
        controller_.join();
        worker_.stop();
    }

    tPnPThreadTemplate(const tPnPThreadTemplate&) = delete;
    tPnPThreadTemplate& operator=(const tPnPThreadTemplate&) = delete;

    // Starts the worker, then the plug-and-play thread, and waits until its dispatcher is set up; a
    // dispatcher that could not be set up is the caller's failure.
    void start(nQXAPALS100::tStatus& status) {
        if (status.isFatal())
            return;
        worker_.start(status);
        controller_.startWithPriority(this, 0, "qx6634_sae::nQXAPAL000::tPnPThread", status);
        if (status.isFatal())
            return;
        started_.wait();
        nQXAPALS100::tStatus::merge(status, runStatus_);
    }

    void run() override {
        nQXAPALS100::tStatus status;
        Dispatcher dispatcher(interfaceNames_.data(), interfaceNames_.size(), status);
        {
            const std::lock_guard<std::mutex> guard(guard_);
            dispatcher_ = &dispatcher;
        }
        nQXAPALS100::tStatus::merge(runStatus_, status);
        started_.set();
        for (;;) {
            bool changed = false;
            dispatcher.waitForChange(changed, status);
            if (status.isFatal() || !changed)
                break;
            worker_.notify();
        }
        const std::lock_guard<std::mutex> guard(guard_);
        dispatcher_ = nullptr;
    }

private:
    nQXAPALS100::tStatus runStatus_;
    std::vector<Name> interfaceNames_;
    Dispatcher* dispatcher_ = nullptr;
    tAutoResetEvent started_;
    std::mutex guard_;
    qxVelmarQXFgenPlugin::nQXAPAL000::tThreadController controller_;
    Callback callback_;
    detail::tPnPWorker<Callback> worker_;
};

template <typename Callback>
class tPnPThread : public tPnPThreadTemplate<tNotificationDispatcher, const char*, Callback> {
public:
    using tPnPThreadTemplate<tNotificationDispatcher, const char*, Callback>::tPnPThreadTemplate;
};

}  // namespace qx6634_sae::nQXAPAL000
