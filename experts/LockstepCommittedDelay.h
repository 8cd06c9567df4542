#pragma once

namespace qxVelmarQXFgenPlugin {

// The lockstep adjustment, in seconds, that the device expert's last commit applied to the session's master
// channel; 0 until the first commit. Owned by the driver session.
class LockstepCommittedDelay {
public:
    virtual ~LockstepCommittedDelay() = default;

    double seconds = 0.0;
};

}  // namespace qxVelmarQXFgenPlugin
