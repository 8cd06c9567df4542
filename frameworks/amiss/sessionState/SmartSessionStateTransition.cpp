/*
 * Drives a session between its states from one table of steps. An operation takes the mutex and
 * names a goal; climbTo and stepDownTo then walk the table from the current state and call the
 * target's operation for each step. Operations that would disturb a generating board pass
 * refuseWhileRunning before the first step, so a refusal leaves state and target untouched.
 */
#include "frameworks/amiss/sessionState/SmartSessionStateTransition.h"

#include <exception>
#include <string>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace amiss {
namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

struct Step {
    SessionState lower;
    SessionState upper;
    void (SessionStateTransitionInterface::*up)();
    void (SessionStateTransitionInterface::*down)();
};

// The steps form a chain, each upper being the next lower, so stepFrom finds a step for every
// state below kGenerating and climbTo can use its result unchecked.
constexpr Step kSteps[] = {
    {kConfiguring, kVerified, &SessionStateTransitionInterface::verify,
     &SessionStateTransitionInterface::unverify},
    {kVerified, kCommitted, &SessionStateTransitionInterface::commit,
     &SessionStateTransitionInterface::uncommit},
    {kCommitted, kGenerating, &SessionStateTransitionInterface::initiate,
     &SessionStateTransitionInterface::abort},
};

const Step* stepFrom(SessionState lower) {
    for (const Step& step : kSteps) {
        if (step.lower == lower)
            return &step;
    }
    return nullptr;
}

const Step* stepTo(SessionState upper) {
    for (const Step& step : kSteps) {
        if (step.upper == upper)
            return &step;
    }
    return nullptr;
}

}  // namespace

SmartSessionStateTransition::SmartSessionStateTransition(std::int32_t errorDeviceIsRunning,
                                                         HardwareIsDoneInterface& hardwareDone,
                                                         SessionStateTransitionInterface& target)
    : errorDeviceIsRunning_(errorDeviceIsRunning), hardwareDone_(hardwareDone), target_(target) {}

SmartSessionStateTransition::~SmartSessionStateTransition() = default;

void SmartSessionStateTransition::verify() {
    Lock lock(mutex_);
    // From kVerified or above there is nothing to climb, so a generating board is not touched.
    climbTo(kVerified);
}

void SmartSessionStateTransition::unverify() {
    Lock lock(mutex_);
    refuseWhileRunning();
    // From kGenerating with the board done, the target gets abort, uncommit and unverify, in that
    // order.
    stepDownTo(kConfiguring);
}

void SmartSessionStateTransition::commit() {
    Lock lock(mutex_);
    refuseWhileRunning();
    // Only kGenerating lies above kCommitted: one step down aborts and lands on the goal, so the
    // climb below does nothing.
    if (state_ > kCommitted)
        stepDown();
    climbTo(kCommitted);
}

void SmartSessionStateTransition::uncommit() {
    Lock lock(mutex_);
    refuseWhileRunning();
    stepDownTo(kVerified);
}

void SmartSessionStateTransition::initiate() {
    Lock lock(mutex_);
    refuseWhileRunning();
    // The abort leaves kCommitted, so the climb calls only the target's initiate, without another
    // verify or commit.
    if (state_ == kGenerating)
        stepDown();
    climbTo(kGenerating);
}

void SmartSessionStateTransition::abort() {
    Lock lock(mutex_);
    stepDownTo(kCommitted);
}

std::int32_t SmartSessionStateTransition::getState() {
    Lock lock(mutex_);
    return state_;
}

bool SmartSessionStateTransition::isHardwareDone() {
    Lock lock(mutex_);
    return hardwareDone_.isHardwareDone();
}

void SmartSessionStateTransition::refuseWhileRunning() {
    Lock lock(mutex_);
    if (state_ != kGenerating || hardwareDone_.isHardwareDone())
        return;
    // Named as the error constant that the raise site records.
    const std::int32_t errorDeviceIsRunning = errorDeviceIsRunning_;
    const std::string comment = "Session State: " + std::to_string(state_);
    QXERR_THROW_FORWARDED(
        errorDeviceIsRunning, qxerr::forwarded::errorDeviceIsRunning,
        [&](qxerr::ElaborationBuilder& elaboration) { elaboration.addComment(comment.c_str()); });
}

void SmartSessionStateTransition::climbTo(SessionState goal) {
    // From kConfiguring to kCommitted this calls verify, then commit. A throwing call ends the
    // climb without raising the state for its step.
    while (state_ < goal) {
        const Step* step = stepFrom(state_);
        (target_.*step->up)();
        state_ = step->upper;
    }
}

void SmartSessionStateTransition::stepDown() {
    const Step* step = stepTo(state_);
    if (!step)
        return;
    // Lowered before the call so that a failing step still counts as taken; otherwise stepDownTo
    // would repeat it forever.
    state_ = step->lower;
    (target_.*step->down)();
}

void SmartSessionStateTransition::stepDownTo(SessionState floor) {
    std::exception_ptr firstFailure;
    while (state_ > floor) {
        try {
            stepDown();
        } catch (...) {
            if (!firstFailure)
                firstFailure = std::current_exception();
        }
    }
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

}  // namespace amiss
