#pragma once

#include <cstdint>

namespace qxVelmarQXFgenPlugin {

class QXFgenSession;

// The driver session's synchronisation client while sessions do not take part in multi-device
// synchronisation: it registers nothing with the synchronisation library and holds nothing.
class NullLockstepClient {
public:
    NullLockstepClient(QXFgenSession&, std::uint32_t /*iviSession*/) {}
    NullLockstepClient(const NullLockstepClient&) = delete;
    NullLockstepClient& operator=(const NullLockstepClient&) = delete;
    virtual ~NullLockstepClient() = default;
};

}  // namespace qxVelmarQXFgenPlugin
