/*
 * Starts a POSIX thread that runs an iThread and lets the owner join it. startWithPriority
 * prepares the scheduling attributes and a heap record with the target and a copy of the name,
 * then passes the record to threadMain, which frees it before calling run. Failures up to the
 * creation of the thread go into the status and leave the controller not running, so it can be
 * started again.
 */
#include "foundation/qxapal/tThreadController.h"

#include <sys/prctl.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "foundation/identity/DeliverableIdentity.h"
#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxapal/PlatformError.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {
namespace {

// The name comes from strdup, so it must go back through free and not delete.
struct FreeText {
    void operator()(char* text) const { std::free(text); }
};
using OwnedText = std::unique_ptr<char, FreeText>;

// What the new thread receives; it owns the record (and the name copy inside it) from its first step.
struct ThreadStart {
    iThread* target;
    OwnedText name;
};

void* threadMain(void* argument) {
    std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(argument));
    if (start->name)
        ::prctl(PR_SET_NAME, start->name.get(), 0, 0, 0);
    iThread* target = start->target;
    // Freed here so that the record does not stay allocated for as long as run takes; the target
    // is copied out first.
    start.reset();
    target->run();
    return nullptr;
}

class ThreadAttributes {
public:
    explicit ThreadAttributes(nQXAPALS100::tStatus& status) {
        initialised_ = ::pthread_attr_init(&attributes_) == 0;
        if (!initialised_)
            QXAPAL_SET_CODE(status, kErrorOsFault);
    }
    ~ThreadAttributes() {
        if (initialised_)
            ::pthread_attr_destroy(&attributes_);
    }
    ThreadAttributes(const ThreadAttributes&) = delete;
    ThreadAttributes& operator=(const ThreadAttributes&) = delete;

    bool schedule(std::int32_t priority) {
        sched_param parameter{};
        parameter.sched_priority = priority;
        // Without PTHREAD_EXPLICIT_SCHED the new thread would inherit its creator's scheduling and
        // ignore the two settings before it. Priority 5 gives SCHED_RR at 5, priority 0 gives
        // SCHED_OTHER.
        return ::pthread_attr_setschedpolicy(&attributes_, priority >= 1 ? SCHED_RR : SCHED_OTHER) == 0 &&
               ::pthread_attr_setschedparam(&attributes_, &parameter) == 0 &&
               ::pthread_attr_setinheritsched(&attributes_, PTHREAD_EXPLICIT_SCHED) == 0;
    }
    const pthread_attr_t* get() const { return &attributes_; }

private:
    pthread_attr_t attributes_;
    bool initialised_ = false;
};

}  // namespace

void tThreadController::start(iThread* target, nQXAPALS100::tStatus& status) {
    startWithPriority(target, 0, qx::identity::kThreadName, status);
}

void tThreadController::startWithPriority(iThread* target, std::int32_t priority, const char* name,
                                          nQXAPALS100::tStatus& status) {
    // running_ means started and not yet joined: it stays true after run has returned, so a new
    // start needs a join first.
    if (running_) {
        QXAPAL_SET_CODE(status, kErrorThreadAlreadyRunning);
        return;
    }
    running_ = joinable_ = false;
    if (status.isFatal())
        return;
    target_ = target;
    ThreadAttributes attributes(status);
    if (status.isFatal())
        return;
    if (!attributes.schedule(priority)) {
        QXAPAL_SET_CODE(status, kErrorOsFault);
        return;
    }
    std::unique_ptr<ThreadStart> start(new (std::nothrow)
                                           ThreadStart{target_, OwnedText(name ? ::strdup(name) : nullptr)});
    // A null name is allowed and leaves the thread unnamed; a null copy of a given name means that
    // memory ran out.
    if (!start || (name && !start->name)) {
        QXAPAL_SET_CODE(status, kErrorMemoryFull);
        return;
    }
    // The record is lent with get, so a failed creation still frees it here.
    if (::pthread_create(&thread_, attributes.get(), threadMain, start.get()) != 0) {
        QXAPAL_SET_CODE(status, kErrorOsFault);
        return;
    }
    // Named from here as well, so that the name is in place when start returns (the new thread names
    // itself only once it runs).
    if (name) {
        // Cut to 15 characters and the terminator, since pthread_setname_np refuses a longer name
        // instead of shortening it.
        char kept[16] = {};
        std::strncpy(kept, name, sizeof kept - 1);
        ::pthread_setname_np(thread_, kept);
    }
    // The new thread owns the record by now and may already have freed it: release forgets the
    // pointer without touching what it points to.
    start.release();
    running_ = joinable_ = true;
}

void tThreadController::join() {
    if (!joinable_ || !running_)
        return;
    ::pthread_join(thread_, nullptr);
    running_ = false;
}

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
