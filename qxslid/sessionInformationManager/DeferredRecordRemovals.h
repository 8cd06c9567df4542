#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "foundation/qxapal/tThreadController.h"
#include "qxslid/processChecker/ProcessChecker.h"
#include "qxslid/utilities/Lockable.h"

namespace qxslid {

// The record of a session of this process that was closed without the session table.
struct DeferredRemoval {
    std::uint32_t sessionHandle = 0;
    ProcessInfo owner;
};

// The records of sessions that this process closed while another process held the session table past its
// wait. Each is removed as soon as the table can be had: by the next lock of the table in this process
// (which takes them before anything else, so that a handle the engine gives out again never meets the
// record of the session it named before), or meanwhile by a thread of its own that asks for the table in
// slices of kRetrySlice, so that a stop is seen soon. Any thread may call; the thread runs only while
// removals wait.
class DeferredRecordRemovals final : qxVelmarQXFgenPlugin::nQXAPAL000::iThread {
public:
    static constexpr std::chrono::milliseconds kRetrySlice{250};
    // Locks the table by the deadline (which removes what is due) and lets it go; a lock refused is the
    // status.
    using LockTableOnce = std::function<void(LockDeadline, qxerr::Status&)>;

    explicit DeferredRecordRemovals(LockTableOnce lockTableOnce) : lockTableOnce_(std::move(lockTableOnce)) {}
    // Stops the thread and joins it.
    ~DeferredRecordRemovals() override;
    DeferredRecordRemovals(const DeferredRecordRemovals&) = delete;
    DeferredRecordRemovals& operator=(const DeferredRecordRemovals&) = delete;

    // False, remembering nothing, when there is no memory for it or no thread can be started.
    bool add(const DeferredRemoval& removal);
    // The removals due, taken out: whoever takes them removes them. A table refused for any reason but
    // another holder (a damaged one) drops them: its records go with it.
    std::vector<DeferredRemoval> take();
    // Tells the thread to end and joins it once it has, by the deadline at most; past it the thread is
    // left to the process's end (it ends within kRetrySlice). Removals still due wait for the next lock.
    void stop(LockDeadline deadline);

private:
    void run() override;

    LockTableOnce lockTableOnce_;
    std::mutex mutex_;
    std::vector<DeferredRemoval> removals_;
    std::optional<qxVelmarQXFgenPlugin::nQXAPAL000::tThreadController> thread_{std::in_place};
    bool running_ = false;
    bool stopping_ = false;
};

}  // namespace qxslid
