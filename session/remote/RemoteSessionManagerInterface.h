#pragma once

namespace nQXMIRemote100 {

// The hook for remote sessions that the plug-in session calls at fixed points: once when it is built,
// on every exported call after the session lookup, and first when it is destroyed.
class RemoteSessionManagerInterface {
public:
    virtual ~RemoteSessionManagerInterface() = default;
    virtual void allocateServer(bool allocate, bool ownFlag) = 0;
    virtual void freeServer() = 0;
    virtual void revokeControl() = 0;
};

}  // namespace nQXMIRemote100
