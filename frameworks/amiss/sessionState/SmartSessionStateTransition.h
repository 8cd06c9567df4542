#pragma once

#include <cstdint>
#include <mutex>

#include "frameworks/amiss/sessionState/HardwareIsDoneInterface.h"
#include "frameworks/amiss/sessionState/SessionState.h"
#include "frameworks/amiss/sessionState/SessionStateAccessorInterface.h"
#include "frameworks/amiss/sessionState/SessionStateTransitionInterface.h"

namespace amiss {

// A session's state machine over configuring, verified, committed and generating. It moves one step at a
// time and calls the target's operation of each step: climbing calls the target first and raises the state
// after it returns; stepping down lowers the state first and calls the target after.
//
// While the board is generating and not done, unverify, commit, uncommit and initiate are refused with
// errorDeviceIsRunning and change nothing; verify and abort are never refused.
//
// Threads: any thread may call any operation. The mutex is held for the whole of each operation, including
// the calls into the target and the hardware-done source. It is recursive because what a target step runs
// may reach the machine again on the same thread: builders resolved by verify set attributes through their
// setter hooks, which read the state and send the session back to configuring (a step that, from the
// state the climb has not yet left, changes nothing).
//
// The hardware-done source and the target are not owned and must outlive the machine.
class SmartSessionStateTransition : public SessionStateTransitionInterface,
                                    public SessionStateAccessorInterface,
                                    public HardwareIsDoneInterface {
public:
    SmartSessionStateTransition(std::int32_t errorDeviceIsRunning, HardwareIsDoneInterface& hardwareDone,
                                SessionStateTransitionInterface& target);
    SmartSessionStateTransition(const SmartSessionStateTransition&) = delete;
    SmartSessionStateTransition& operator=(const SmartSessionStateTransition&) = delete;
    ~SmartSessionStateTransition() override;

    // Up to verified, from configuring only.
    void verify() override;
    // Down to configuring, finishing the descent even when a step fails, then raising the first failure.
    void unverify() override;
    // Up, or one step down from generating, to committed.
    void commit() override;
    // Down to verified, as unverify.
    void uncommit() override;
    // Up to generating; from generating it aborts first.
    void initiate() override;
    // Down to committed, as unverify.
    void abort() override;

    std::int32_t getState() override;
    bool isHardwareDone() override;
    // What unverify, commit, uncommit and initiate raise while the board generates and is not done, for an
    // operation that refuses before it changes anything; otherwise nothing.
    void refuseWhileRunning();

private:
    void climbTo(SessionState goal);
    void stepDown();
    void stepDownTo(SessionState floor);

    const std::int32_t errorDeviceIsRunning_;
    HardwareIsDoneInterface& hardwareDone_;
    SessionStateTransitionInterface& target_;
    std::recursive_mutex mutex_;
    SessionState state_ = kConfiguring;
};

}  // namespace amiss
