#pragma once

#include <cstdint>
#include <memory>

#include "hardware/driverProxy/VelmarDriverProxyInterface.h"

namespace qxVelmarQXFgenPlugin {

// The board-side half of Lockstep synchronisation: the Lockstep clock divisor, the three protocol
// steps, the delay adjustment and the time-to-digital measurement. Every operation is one kernel-driver
// method; a failing method raises its platform status as qxerr::Exception and stores nothing.
//
// Thread: the caller's, under the lock of the session (or calibration session) that owns the board.
class SyncInterface {
public:
    virtual ~SyncInterface() = default;

    // Sends the positive and the negative duty-cycle part (method 0x4D) and remembers their sum as the
    // Lockstep divisor. Parts whose sum passes 32 bits are refused (0xBFFA0010, naming both) before the board
    // is told: the divisor would wrap to a small one.
    virtual void configureLockstepDivisor(std::uint32_t positivePart, std::uint32_t negativePart) = 0;
    // The divisor configured, 0 while none is.
    virtual std::uint32_t lockstepDivisor() const = 0;
    // Method 0x4E; the calibration API's "enable the time-to-digital converter".
    virtual void lockstepStep1() = 0;
    // Method 0x4F; the calibration API's "disable the time-to-digital converter".
    virtual void lockstepStep2() = 0;
    // Method 0x50; the calibration API's "send one synchronisation pulse".
    virtual void lockstepStep3() = 0;
    // Seconds from the board's start event to the Lockstep pulse (method 0x51). Refused while no divisor is
    // configured, as requireLockstepDivisor refuses.
    virtual double measureLockstepTime(std::uint32_t value) = 0;
    // Method 0x5C.
    virtual void adjustLockstepDelay(std::uint32_t value, std::uint32_t value2) = 0;
};

// Refuses with -52005, naming the missing divisor, a measurement of `sync` while it has no divisor.
void requireLockstepDivisor(const SyncInterface& sync);

// The sync engine of a board: engine instance 0 on the board's kernel-driver proxy, with the board's
// synchronisation clock rate in hertz as stop clock.
std::unique_ptr<SyncInterface> makeSyncEngine(std::shared_ptr<VelmarDriverProxyInterface> driverProxy,
                                              double synchronisationClockRate);

}  // namespace qxVelmarQXFgenPlugin
