#pragma once

namespace qxVelmarQXFgenPlugin {

// The device expert as the session's state machine reaches it: verify the configuration, commit it to
// the board, check what generation needs before it starts. Each raises the first failure.
//
// Thread: the caller of the session's operations, under the session lock.
class QXFgenExpertInterface {
public:
    virtual ~QXFgenExpertInterface() = default;
    virtual void verify() = 0;
    virtual void commitSettings() = 0;
    virtual void validateBeforeInitiate() = 0;
};

}  // namespace qxVelmarQXFgenPlugin
