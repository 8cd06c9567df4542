#pragma once

#include <cstdint>

#include "qxslid/utilities/Lockable.h"

namespace qxslid {

// The request of another process that a watcher serves: the close is made only once it is claimed, with
// the session in hand, so that a requester that gave up meanwhile has withdrawn it and nothing changes.
class CloseClaimInterface {
public:
    virtual ~CloseClaimInterface() = default;
    // By when the closer must have the session to itself (its lock held, so no call on it) to claim it.
    virtual LockDeadline sessionBy() const = 0;
    // True when the request still stood: the close is then the closer's to make, and the requester waits
    // for it. False, the session to be left as it is, when the requester withdrew it.
    virtual bool claim() = 0;
};

// Closes a session of this process by its IVI handle (ViSession), answering its ViStatus. A close made at
// another process's request has that request's claim, and closes nothing unless it claimed it; every
// other close has none.
using CloseFunction = std::int32_t (*)(std::uint32_t sessionHandle, CloseClaimInterface* claim);

// Whether a close function may go on: its close is this process's own, or it claimed the request.
inline bool claimedOrOwn(CloseClaimInterface* claim) {
    return claim == nullptr || claim->claim();
}

}  // namespace qxslid
