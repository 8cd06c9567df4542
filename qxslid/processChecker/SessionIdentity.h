#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>

#include "qxslid/processChecker/ProcessChecker.h"

namespace qxslid {

// The 40-byte key of a registered session across processes (bytes 0x18 to 0x3F of its table record).
// Ordered by handle, then owner id and start time, then registering id and start time.
struct SessionIdentity {
    std::uint32_t sessionHandle = 0;
    std::uint32_t reserved = 0;
    ProcessInfo ownerProcess;
    ProcessInfo registeringProcess;

    bool operator==(const SessionIdentity& other) const { return key(*this) == key(other); }
    bool operator<(const SessionIdentity& other) const { return key(*this) < key(other); }

private:
    static std::tuple<const std::uint32_t&, const std::int64_t&, const std::uint64_t&, const std::int64_t&,
                      const std::uint64_t&>
    key(const SessionIdentity& identity) {
        return std::tie(identity.sessionHandle, identity.ownerProcess.processID,
                        identity.ownerProcess.startTime, identity.registeringProcess.processID,
                        identity.registeringProcess.startTime);
    }
};

static_assert(sizeof(SessionIdentity) == 40);
static_assert(offsetof(SessionIdentity, ownerProcess) == 8);
static_assert(offsetof(SessionIdentity, registeringProcess) == 24);

}  // namespace qxslid
