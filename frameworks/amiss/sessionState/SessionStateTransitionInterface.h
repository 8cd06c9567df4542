#pragma once

namespace amiss {

// One step of a session's state each; a failing step throws.
class SessionStateTransitionInterface {
public:
    virtual ~SessionStateTransitionInterface() = default;
    virtual void verify() = 0;
    virtual void unverify() = 0;
    virtual void commit() = 0;
    virtual void uncommit() = 0;
    virtual void initiate() = 0;
    virtual void abort() = 0;
};

}  // namespace amiss
