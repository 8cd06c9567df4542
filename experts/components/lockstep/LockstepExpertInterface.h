#pragma once

namespace qxVelmarQXFgenPlugin {

// The session's lockstep expert as the device expert owns and asks it: once per commit, before the board
// applies the settings, and whenever the computed connector delay is read or written. The device expert
// deletes it through this interface.
//
// Thread: the caller of the session's operations, under the session lock.
class LockstepExpertInterface {
public:
    virtual ~LockstepExpertInterface() = default;
    // Hands the committed lockstep duty-cycle parts to the board's sync engine; raises the board's error.
    virtual void configureSyncEngine() = 0;
    // The board's total I/O-connector delay in seconds; raises nothing of its own.
    virtual double computeIOConnectorDelay() = 0;
};

}  // namespace qxVelmarQXFgenPlugin
