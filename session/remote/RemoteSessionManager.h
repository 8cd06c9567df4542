#pragma once

#include <cstdint>
#include <string>

#include "session/remote/RemoteSessionManagerInterface.h"

namespace nQXMIRemote100 {

// Records the library and the three entry points (prefix + "AllocateServer", "FreeServer",
// "RevokeControl") that would serve remote sessions. This system has no remote sessions: nothing loads
// the library or looks the names up, and the operations do nothing.
class RemoteSessionManager final : public RemoteSessionManagerInterface {
public:
    RemoteSessionManager(std::int32_t session, const char* resourceName, const char* libraryName,
                         const char* prefix);

    void allocateServer(bool allocate, bool ownFlag) override;
    void freeServer() override;
    void revokeControl() override;

    std::int32_t session() const { return session_; }
    const std::string& resourceName() const { return resourceName_; }
    const std::string& libraryName() const { return libraryName_; }
    const std::string& allocateName() const { return allocateName_; }
    const std::string& freeName() const { return freeName_; }
    const std::string& revokeName() const { return revokeName_; }

private:
    std::int32_t session_;
    std::string resourceName_;
    std::string libraryName_;
    std::string allocateName_;
    std::string freeName_;
    std::string revokeName_;
};

}  // namespace nQXMIRemote100
